/*
 * Checks the collection and string helpers against small fixed inputs. Lookups are tried inside
 * and outside their containers, and list conversions are checked for what they replace or filter
 * out. Shuffling is random, so its tests assert what must hold after any shuffle and repeat it
 * until a missing order could hardly be chance. Each test builds its own data.
 */
#include "framework/util/Extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

using fw::ArrayExtension;
using fw::DictionaryExtension;
using fw::ListExtension;
using fw::StringExtension;

TEST(Extensions, TryGetGivesDefaultOutsideTheContainer) {
    std::vector<int> v{7, 8, 9};
    struct Case {
        const std::vector<int>* list;
        int index;
        int expected;
    } cases[] = {{&v, 0, 7}, {&v, 2, 9}, {&v, -1, 0}, {&v, 3, 0}, {nullptr, 0, 0}};
    // Index 2 is the last of three elements and 3 is one past it, so both sides of the upper edge
    // are tried; a null list gives the default too.
    for (const auto& c : cases) {
        EXPECT_EQ(ListExtension::TryGet(c.list, c.index), c.expected) << c.index;
        EXPECT_EQ(ArrayExtension::TryGet(c.list, c.index), c.expected) << c.index;
    }
    const std::vector<std::string> s(1, "a");
    EXPECT_EQ(ListExtension::TryGet(s, 5), "");
    std::map<std::string, int> m{{"k", 4}};
    EXPECT_EQ(DictionaryExtension::TryGet(m, "k"), 4);
    EXPECT_EQ(DictionaryExtension::TryGet(m, "x"), 0);
}

TEST(Extensions, ShuffleKeepsElementsAndTouchesOnlyItsRange) {
    std::vector<int> empty, one{1};
    ListExtension::Shuffle(empty);
    ListExtension::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{1});

    bool moved = false;
    for (int round = 0; round < 50; ++round) {
        std::vector<int> v(8);
        std::iota(v.begin(), v.end(), 0);
        // Start 2 and count 3 cover indices 2 to 4, so the elements at 0, 1 and 5 to 7 must still
        // equal their index.
        ListExtension::Shuffle(v, 2, 3);
        EXPECT_EQ(v[0], 0);
        EXPECT_EQ(v[1], 1);
        for (int i = 5; i < 8; ++i) EXPECT_EQ(v[i], i);
        std::vector<int> mid(v.begin() + 2, v.begin() + 5);
        std::sort(mid.begin(), mid.end());
        EXPECT_EQ(mid, (std::vector<int>{2, 3, 4}));
        // Two comparisons are enough: with 2 and 3 in place, the third slot can only hold 4.
        if (v[2] != 2 || v[3] != 3) moved = true;
    }
    EXPECT_TRUE(moved);

    // Every order of three appears.
    std::map<std::vector<int>, int> seen;
    // With six equally likely orders, one stays unseen for 600 rounds with a chance of (5/6)^600,
    // practically zero.
    for (int round = 0; round < 600; ++round) {
        std::vector<int> v{1, 2, 3};
        ArrayExtension::Shuffle(v);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Extensions, ToListByKeyValuePairReplacesTheList) {
    std::map<int, std::string> m{{1, "a"}, {2, "b"}, {3, "c"}};
    std::vector<std::pair<int, std::string>> list{{9, "old"}};
    DictionaryExtension::ToListByKeyValuePair(m, list);
    EXPECT_EQ(list, (std::vector<std::pair<int, std::string>>{{1, "a"}, {2, "b"}, {3, "c"}}));
    // This form returns a new list of the pairs the predicate accepts, here keys 1 and 3.
    auto odd = DictionaryExtension::ToListByKeyValuePair<std::map<int, std::string>>(
        m, [](const auto& p) { return p.first % 2 == 1; });
    EXPECT_EQ(odd.size(), 2u);
}

TEST(Extensions, OrdinalTextHelpers) {
    EXPECT_TRUE(StringExtension::CustomStartsWith("abc", ""));
    EXPECT_TRUE(StringExtension::CustomEndsWith("abc", ""));
    EXPECT_FALSE(StringExtension::CustomStartsWith("ab", "abc"));
    EXPECT_TRUE(StringExtension::CustomEndsWith("红包abc", "abc"));
    EXPECT_FALSE(StringExtension::CustomEndsWith("abc", "Abc"));
    EXPECT_EQ(StringExtension::EmptyToValue("", "x"), "x");
    EXPECT_EQ(StringExtension::EmptyToValue("y", "x"), "y");
}
