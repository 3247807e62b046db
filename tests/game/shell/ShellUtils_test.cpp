/*
 * Pins the exact results of small stateless helpers that shuffle and swap list entries, read
 * colour texts and hash text. Each test passes literal input and compares the whole result, bad
 * input included: a wrong index leaves the list as it was and an unreadable colour gives opaque
 * white.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "shell/util/ColorUtil.h"
#include "shell/util/MD5Util.h"
#include "shell/util/MathUtil.h"

namespace {

using namespace game;

TEST(MathUtil, ShufflesInPlaceWithoutEverDrawingTheLastIndex) {
    // Two entries: index 0 may only trade with itself, index 1 only with 0, so they always swap.
    for (int run = 0; run < 20; ++run) {
        // Built anew for each run, because the shuffle works in place and a second pass would swap
        // the entries back.
        std::vector<int> two{1, 2};
        // The result is a reference to the list passed in, not a copy.
        EXPECT_EQ(&MathUtil::ListRandom(two), &two);
        EXPECT_EQ(two, (std::vector<int>{2, 1}));
    }
    std::vector<int> one{7};
    std::vector<int> none;
    EXPECT_EQ(MathUtil::ListRandom(one), std::vector<int>{7});
    EXPECT_TRUE(MathUtil::ListRandom(none).empty());

    std::array<int, 6> many{1, 2, 3, 4, 5, 6};
    MathUtil::ArrayRandom(many);
    // The order is random, so sorting first checks only that no entry was lost or doubled.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

TEST(MathUtil, SwapExchangesTwoEntriesAndLeavesABadIndexAlone) {
    // The three calls share this list: the first turns it into c, b, a, and the two with an index
    // out of range must leave that order.
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(MathUtil::Swap(list, 0, 2), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(MathUtil::Swap(list, 1, 3), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(MathUtil::Swap(list, -1, 0), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(ColorUtil, ReadsHtmlColoursAndFallsBackToOpaqueWhite) {
    struct Case {
        const char* text;
        Color want;
    };
    // Alpha is optional: 80 in hex is 128, hence 128 / 255. Five digits or a non-hex digit count
    // as unreadable.
    const std::vector<Case> cases = {
        {"#FF0000", {1, 0, 0, 1}}, {"#f00", {1, 0, 0, 1}},      {"#00ff0080", {0, 1, 0, 128 / 255.f}},
        {"#0000ff", {0, 0, 1, 1}}, {"Black", {0, 0, 0, 1}},     {"#12345", {1, 1, 1, 1}},
        {"#GGGGGG", {1, 1, 1, 1}}, {"no colour", {1, 1, 1, 1}}, {"", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorUtil::GetColorByHtmlString(c.text), c.want) << c.text;
}

TEST(MD5Util, LowerCaseHexOfTheAsciiBytes) {
    EXPECT_EQ(MD5Util::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5Util::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Outside ASCII every character, a surrogate pair included, counts as one '?'.
    EXPECT_EQ(MD5Util::md5("中"), MD5Util::md5("?"));
    // These four bytes are one character outside the basic plane, two units in UTF-16, yet they
    // add a single '?'.
    EXPECT_EQ(MD5Util::md5("a\xF0\x9F\x98\x80"), MD5Util::md5("a?"));
}

}  // namespace
