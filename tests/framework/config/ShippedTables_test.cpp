/*
 * Checks the JSON config tables against layout, level, task and sign-in rules, then tries the
 * board rules on small hand-made boards, then pins down how JSON maps onto row types. The fault
 * functions return message lists instead of asserting, so the same code serves the real tables,
 * where the list must be empty, and broken samples, where a given message must turn up. A table
 * that can't be read fails the test inside the loader, and an empty vector flows on from there.
 * Tests that take a first row or divide by a table size therefore check for emptiness first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/config/ConfigRecords.h"
#include "lang/Json.h"
#include "lang/TypeName.h"

namespace {

using fw::BaseMapData;
using fw::BlockData;
using fw::CashAchievementTask;
using fw::CashSign;
using fw::CashTask;
using fw::LevelConfig;
using fw::MapDataHigh;
using fw::MapDataNormal;
using fw::TaskConfig;

// A non-empty PT_ASSETS in the environment wins over the compiled-in PT_ASSETS_DIR. A variable
// that is set but empty counts as unset; otherwise the table path would start at the file system
// root.
std::string AssetsDir() {
    if (const char* env = std::getenv("PT_ASSETS"); env && *env) return env;
    return PT_ASSETS_DIR;
}

// The shipped table of T, read the way the game reads it: the resource named after the row type.
template <class T>
std::optional<std::vector<T>> ReadShipped(std::string* error) {
    std::string path = AssetsDir() + "/Resources/Config/" + std::string(lang::TypeName<T>()) + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return lang::json::Read<std::vector<T>>(text.str(), error);
}

template <class T>
std::vector<T> Shipped() {
    std::string error;
    auto rows = ReadShipped<T>(&error);
    // gtest's fatal ASSERT macros need a function that returns void, so a failed read is recorded
    // with EXPECT. The caller then gets an empty vector, and a loop over its rows passes without
    // checking anything, which is why the failure has to be reported here.
    EXPECT_TRUE(rows.has_value()) << lang::TypeName<T>() << ": " << error;
    return rows.value_or(std::vector<T>{});
}

// ---- What the board generator relies on in the layout and level tables -------------------------------

constexpr int kRows = 65;
// With tiles 8 cells wide the last start column is 49 (49 + 8 = 57) and the last start row is 57
// (57 + 8 = 65).
constexpr int kColumns = 57;
constexpr int kTileCells = 8;  // a tile covers 8 x 8 cells
// Two tiles overlap along an axis when their starts differ by at most 7; at a distance of 8 they
// only touch.
constexpr int kCoverRange = 7;
constexpr int kMaxLayer = 200;
constexpr int kTileTypes = 30;
constexpr int kMaxTargetKinds = 3;  // the target display lays out one to three kinds

bool SameCell(const BlockData& a, const BlockData& b) { return a.Row == b.Row && a.Column == b.Column; }

// True when upper lies on a higher layer and the two tiles overlap on both axes. Tiles of the same
// cell are left out, so a caller that cares about them has to ask SameCell as well. An upper tile
// at 4,5 on layer 2 covers one at 0,1 on layer 1, but not one at 0,17, which is 12 columns away.
bool Covers(const BlockData& upper, const BlockData& lower) {
    return !SameCell(upper, lower) && std::abs(upper.Row - lower.Row) <= kCoverRange &&
           std::abs(upper.Column - lower.Column) <= kCoverRange && upper.Layer > lower.Layer;
}

// Collects the broken rules of one layout instead of stopping at the first, so a single run shows
// all that is wrong with a row. An empty list means that the layout passes.
std::vector<std::string> LayoutFaults(const BaseMapData& layout) {
    std::vector<std::string> faults;
    const auto& blocks = layout.BlockDataArray();
    if (blocks.empty()) faults.push_back("no blocks");
    if (blocks.size() % 3 != 0) faults.push_back(std::to_string(blocks.size()) + " blocks, not triples");
    if (layout.TypeCount() < 1 || layout.TypeCount() > kTileTypes)
        faults.push_back("TypeCount " + std::to_string(layout.TypeCount()));
    std::map<std::pair<int, int>, int> topLayerOfCell;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& b = blocks[i];
        std::string at = "block " + std::to_string(i) + " ";
        // Row and Column name the tile's lowest cell, so the far edge is tested by adding the tile
        // size: row 58 gives 66 > 65 and fails, while row 57 just fits.
        if (b.Row < 0 || b.Row + kTileCells > kRows || b.Column < 0 || b.Column + kTileCells > kColumns)
            faults.push_back(at + "off the grid at " + std::to_string(b.Row) + "," +
                             std::to_string(b.Column));
        if (b.Layer < 0 || b.Layer > kMaxLayer) faults.push_back(at + "on layer " + std::to_string(b.Layer));
        // try_emplace stores the layer only for a cell not seen before. For a known cell it leaves
        // the entry as it is and returns it, so the earlier tile's layer is still there to compare
        // with.
        auto [it, fresh] = topLayerOfCell.try_emplace({b.Row, b.Column}, b.Layer);
        if (!fresh) {
            // A cell lists its tiles bottom first; its last tile is the one that can be picked.
            if (b.Layer <= it->second)
                faults.push_back(at + "not above the tile listed before it in its cell");
            // The entry moves on even after a fault, so a tile is compared with its direct
            // predecessor in the cell, not with the highest one. Layers 3, 1, 2 give one fault, at
            // the 1.
            it->second = b.Layer;
        }
    }
    return faults;
}

std::vector<std::string> FirstLayoutFaults(const BaseMapData& layout) {
    std::vector<std::string> faults;
    const auto& blocks = layout.BlockDataArray();
    // The first level deals 6 fixed triples, three tiles of which are dealt to the guided blocks 6 to 8.
    if (blocks.size() != 18) return {std::to_string(blocks.size()) + " blocks, the first level deals 18"};
    for (std::size_t g = 6; g <= 8; ++g) {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i == g) continue;
            if (SameCell(blocks[i], blocks[g]))
                faults.push_back("guided block " + std::to_string(g) + " shares its cell with " +
                                 std::to_string(i));
            if (Covers(blocks[i], blocks[g]))
                faults.push_back("guided block " + std::to_string(g) + " covered by " + std::to_string(i));
        }
    }
    return faults;
}

// Lists what stops a level row from being dealt on a layout, counting in triples. On 9 blocks with
// TargetGroupCount {1}, triples is 3, targetTriples is 1 and rest is 2, which the filler kinds
// must take. The layout's own TypeCount is not consulted.
std::vector<std::string> LevelFaults(const LevelConfig& row, const BaseMapData& layout) {
    std::vector<std::string> faults;
    const auto& blocks = layout.BlockDataArray();
    const int triples = static_cast<int>(blocks.size() / 3);
    const int kinds = static_cast<int>(row.TargetGroupCount.size());
    const int targetTriples = std::accumulate(row.TargetGroupCount.begin(), row.TargetGroupCount.end(), 0);
    // Negative when the targets ask for more triples than the board has, so the red-packet check
    // below clamps it to 0.
    const int rest = triples - targetTriples;

    if (row.NumberOfBrickTypes < 1 || row.NumberOfBrickTypes > kTileTypes)
        faults.push_back("NumberOfBrickTypes " + std::to_string(row.NumberOfBrickTypes));
    if (kinds < 1 || kinds > kMaxTargetKinds) faults.push_back(std::to_string(kinds) + " target kinds");
    for (int count : row.TargetGroupCount)
        if (count < 1) faults.push_back("a target of " + std::to_string(count) + " triples");
    if (rest < 0)
        faults.push_back(std::to_string(targetTriples) + " target triples on a board of " +
                         std::to_string(triples));
    // The filler kinds take every triple the targets leave; without one, tiles stay without a kind.
    if (row.NumberOfBrickTypes < kinds || (rest > 0 && row.NumberOfBrickTypes == kinds))
        faults.push_back("no tile kind left for " + std::to_string(rest) + " triples");
    // Red-packet triples are taken from the filler kinds.
    if (row.RedGroupCount < 0 || row.RedGroupCount > std::max(rest, 0))
        faults.push_back(std::to_string(row.RedGroupCount) + " red-packet triples, " + std::to_string(rest) +
                         " filler triples");
    // Without blocks there is no first layer to count the band from, and front() on an empty
    // vector is undefined behaviour.
    if (blocks.empty()) return faults;

    // One tile of the last target kind is swapped to a block between the first and the last block of the
    // band layer, so that range has to lie on the band.
    const int band = row.TargetGroupLayer + blocks.front().Layer - 2;
    // List positions of the first and last block on the band. Both stay -1 when there is none and
    // are equal when there is one, so one condition catches both cases.
    int first = -1, last = -1;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].Layer != band) continue;
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
    }
    if (first < 0 || first == last) {
        faults.push_back("band layer " + std::to_string(band) + " holds fewer than 2 blocks");
    } else {
        // Position in the list counts here, not place on the grid. With layers 1, 2, 1 and band 1
        // the range is 0 to 2, and block 1 is reported.
        for (int i = first; i <= last; ++i)
            if (blocks[static_cast<std::size_t>(i)].Layer != band)
                faults.push_back("block " + std::to_string(i) + " off band layer " + std::to_string(band) +
                                 " between its blocks");
    }
    return faults;
}

template <class T>
std::string Joined(const std::vector<T>& items) {
    std::string text;
    for (const auto& item : items) text += "\n  " + item;
    return text;
}

// ---- Every shipped table ---------------------------------------------------------------------------

template <class T>
class ShippedTable : public ::testing::Test {};

using TableTypes = ::testing::Types<LevelConfig, MapDataNormal, MapDataHigh, TaskConfig, CashSign, CashTask,
                                    CashAchievementTask>;

struct TableName {
    template <class T>
    static std::string GetName(int) {
        return std::string(lang::TypeName<T>());
    }
};
TYPED_TEST_SUITE(ShippedTable, TableTypes, TableName);

TYPED_TEST(ShippedTable, ReadsAsAnArrayOfItsRowType) {
    std::string error;
    auto rows = ReadShipped<TypeParam>(&error);
    ASSERT_TRUE(rows.has_value()) << error;
    EXPECT_FALSE(rows->empty());
}

TEST(ShippedTables, LayoutsAreWellFormed) {
    auto check = [](const auto& layouts, std::string_view table) {
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            auto faults = LayoutFaults(layouts[i]);
            EXPECT_TRUE(faults.empty()) << table << " row " << i << ":" << Joined(faults);
        }
    };
    check(Shipped<MapDataNormal>(), "MapDataNormal");
    check(Shipped<MapDataHigh>(), "MapDataHigh");
}

TEST(ShippedTables, FirstLayoutFitsTheGuidedFirstLevel) {
    auto layouts = Shipped<MapDataNormal>();
    ASSERT_FALSE(layouts.empty());
    auto faults = FirstLayoutFaults(layouts.front());
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(ShippedTables, EveryLevelRowFitsTheLayoutItIsPlayedOn) {
    auto layouts = Shipped<MapDataNormal>();
    auto rows = Shipped<LevelConfig>();
    ASSERT_FALSE(layouts.empty());
    ASSERT_FALSE(rows.empty());
    // Level 1 is dealt by hand; from level 2 on the two tables cycle separately, so every pairing that a
    // long run meets is checked once.
    const std::size_t cycle = std::lcm(layouts.size(), rows.size());
    // The window starts at 2 but is a full cycle long, so the pairing of level 1 is included at
    // its end. With 4 layouts and 6 rows the cycle is 12 and the levels run from 2 to 13; level 13
    // maps to 12 % 4 = 0 and 12 % 6 = 0. The emptiness checks above keep both divisors from being
    // zero.
    for (std::size_t level = 2; level <= cycle + 1; ++level) {
        const auto& layout = layouts[(level - 1) % layouts.size()];
        const auto& row = rows[(level - 1) % rows.size()];
        auto faults = LevelFaults(row, layout);
        EXPECT_TRUE(faults.empty()) << "level " << level << " (LevelConfig row " << (level - 1) % rows.size()
                                    << ", MapDataNormal row " << (level - 1) % layouts.size()
                                    << "):" << Joined(faults);
    }
}

TEST(ShippedTables, LevelRowsSitAtTheirLevel) {
    auto rows = Shipped<LevelConfig>();
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Level, static_cast<int>(i) + 1) << "row " << i;
}

TEST(ShippedTables, TaskRowsHaveReachableTargetsAndRewards) {
    auto rows = Shipped<TaskConfig>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& t = rows[i];
        EXPECT_GT(t.PassTarget, 0) << "row " << i;
        EXPECT_GT(t.ClearTarget, 0) << "row " << i;
        EXPECT_GT(t.PassDiamond, 0) << "row " << i;
        EXPECT_GT(t.ClearDiamond, 0) << "row " << i;
        // Both targets must rise strictly from row to row, so equal neighbours fail too. Row 0 has
        // no predecessor to compare with.
        if (i > 0) {
            EXPECT_GT(t.PassTarget, rows[i - 1].PassTarget) << "row " << i;
            EXPECT_GT(t.ClearTarget, rows[i - 1].ClearTarget) << "row " << i;
        }
    }
}

TEST(ShippedTables, SignInHasOneRowPerDayOfTheWeek) {
    auto rows = Shipped<CashSign>();
    // Stops the test on a wrong row count; the loop below then expects the ids 1 to 7 in order.
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, static_cast<int>(i) + 1);
        ASSERT_FALSE(rows[i].reward_content.empty()) << "day " << i + 1;
        for (const auto& reward : rows[i].reward_content) EXPECT_GT(reward.num, 0) << "day " << i + 1;
    }
}

// ---- The checker itself finds each broken rule -------------------------------------------------------

MapDataNormal Layout(std::vector<BlockData> blocks, int typeCount = 5) {
    MapDataNormal layout;
    layout.SetTypeCount(typeCount);
    layout.SetBlockDataArray(std::move(blocks));
    return layout;
}

// Six tiles side by side on layer 1, three more on layer 2 over them: a small valid board.
std::vector<BlockData> SmallBoard() {
    std::vector<BlockData> blocks;
    // Columns 1, 9, 17, 25, 33 and 41: exactly 8 apart, so neighbours touch without overlapping.
    for (int c = 0; c < 6; ++c) blocks.push_back({0, 1 + 8 * c, 1});
    // Columns 5, 21 and 37, each 4 cells away from two lower tiles, so the tile at 5 covers those
    // at 1 and 9. That makes 9 blocks, or 3 triples, with layer 1 unbroken at indexes 0 to 5.
    for (int c = 0; c < 3; ++c) blocks.push_back({4, 5 + 16 * c, 2});
    return blocks;
}

LevelConfig Row(int types, std::vector<int> targets, int red, int targetLayer) {
    LevelConfig row;
    row.NumberOfBrickTypes = types;
    row.TargetGroupCount = std::move(targets);
    row.RedGroupCount = red;
    row.TargetGroupLayer = targetLayer;
    return row;
}

TEST(BoardChecker, AcceptsASmallValidBoard) {
    auto layout = Layout(SmallBoard());
    EXPECT_TRUE(LayoutFaults(layout).empty()) << Joined(LayoutFaults(layout));
    auto row = Row(2, {1}, 1, 2);  // 3 triples: 1 target, 2 filler of which 1 red; band is layer 1
    EXPECT_TRUE(LevelFaults(row, layout).empty()) << Joined(LevelFaults(row, layout));
}

// Each case changes the valid board or its type count and names a piece of the message it expects.
// Only that piece is searched for, so further faults caused by the same change do no harm.
TEST(BoardChecker, FindsBrokenLayouts) {
    struct Case {
        const char* name;
        std::vector<BlockData> blocks;
        int typeCount;
    };
    auto board = SmallBoard();
    auto replaced = [&](std::size_t i, BlockData block) {
        auto blocks = board;
        blocks[i] = block;
        return blocks;
    };
    std::vector<Case> cases = {
        {"no blocks", {}, 5},
        {"not triples", std::vector<BlockData>(board.begin(), board.end() - 1), 5},
        {"TypeCount", board, 0},
        {"TypeCount", board, 31},
        {"off the grid", replaced(0, {58, 1, 1}), 5},
        {"off the grid", replaced(0, {0, 50, 1}), 5},
        {"off the grid", replaced(0, {0, -1, 1}), 5},
        {"on layer", replaced(8, {4, 37, 201}), 5},
        {"not above", replaced(8, {0, 1, 1}), 5},  // a second tile on the same layer of a cell
        {"not above", replaced(8, {0, 1, 0}), 5},  // a cell's lower tile listed after its upper one
    };
    for (const auto& c : cases) {
        auto faults = LayoutFaults(Layout(c.blocks, c.typeCount));
        ASSERT_FALSE(faults.empty()) << c.name;
        EXPECT_NE(Joined(faults).find(c.name), std::string::npos) << c.name << ":" << Joined(faults);
    }
}

// Each row asks for something the 3 triples cannot give. Targets {4} leave -1 triples; one kind
// with {2} leaves a triple but no filler kind; 3 red triples exceed the 2 left by {1}; layer 4
// puts the band on 4 + 1 - 2 = 3, where no block lies.
TEST(BoardChecker, FindsLevelRowsTheBoardCannotDeal) {
    auto layout = Layout(SmallBoard());  // 3 triples, layers 1 and 2
    struct Case {
        const char* name;
        LevelConfig row;
    } cases[] = {
        {"NumberOfBrickTypes", Row(31, {1}, 0, 2)},
        {"0 target kinds", Row(3, {}, 0, 2)},
        {"4 target kinds", Row(5, {0, 1, 1, 1}, 0, 2)},
        {"a target of 0 triples", Row(3, {0}, 0, 2)},
        {"4 target triples", Row(3, {4}, 0, 2)},
        {"no tile kind left", Row(1, {2}, 0, 2)},
        {"no tile kind left", Row(1, {1, 1}, 0, 2)},
        {"3 red-packet triples", Row(3, {1}, 3, 2)},
        {"band layer 3", Row(3, {1}, 0, 4)},
    };
    for (const auto& c : cases) {
        auto faults = LevelFaults(c.row, layout);
        ASSERT_FALSE(faults.empty()) << c.name;
        EXPECT_NE(Joined(faults).find(c.name), std::string::npos) << c.name << ":" << Joined(faults);
    }
    // A band with a single block, and a band whose blocks are split by another layer.
    auto lone = Layout({{0, 1, 1}, {0, 9, 1}, {0, 17, 2}});
    EXPECT_NE(Joined(LevelFaults(Row(2, {1}, 0, 3), lone)).find("fewer than 2"), std::string::npos);
    // The band is 2 + 1 - 2 = 1 and spans blocks 0 to 2, with block 1 on layer 2 in between.
    auto split = Layout({{0, 1, 1}, {0, 17, 2}, {0, 33, 1}});
    EXPECT_NE(Joined(LevelFaults(Row(2, {1}, 0, 2), split)).find("off band layer 1"), std::string::npos);
}

TEST(BoardChecker, FindsAFirstLayoutTheGuideCannotUse) {
    // 18 blocks: 6 on layer 1, 12 on layer 2 above them, the guided blocks 6 to 8 on top.
    std::vector<BlockData> blocks;
    for (int c = 0; c < 6; ++c) blocks.push_back({0, 1 + 8 * c, 1});
    // These tiles fill rows 4 and 12, which puts blocks 6, 7 and 8 at row 4, columns 1, 9 and 17.
    // The other tiles on layer 2 cannot cover them, because Covers asks for a strictly higher
    // layer.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c) blocks.push_back({4 + 8 * r, 1 + 8 * c, 2});
    ASSERT_TRUE(FirstLayoutFaults(Layout(blocks)).empty()) << Joined(FirstLayoutFaults(Layout(blocks)));

    auto shared = blocks;
    shared[7] = {0, 9, 2};  // on top of block 1, in its cell
    EXPECT_NE(Joined(FirstLayoutFaults(Layout(shared))).find("shares its cell"), std::string::npos);
    auto covered = blocks;
    covered[17] = {1, 2, 3};  // within reach of block 6, one layer up
    EXPECT_NE(Joined(FirstLayoutFaults(Layout(covered))).find("guided block 6 covered by 17"),
              std::string::npos);
    auto small = blocks;
    // 15 is still a multiple of 3 and keeps blocks 6 to 8 in place, so it is the exact count of 18
    // that rejects this board.
    small.resize(15);
    EXPECT_FALSE(FirstLayoutFaults(Layout(small)).empty());
}

// ---- Reading rows ----------------------------------------------------------------------------------

// The members of a level row, in declaration order.
auto Members(const LevelConfig& l) {
    // Copies the members into one comparable value, so a single EXPECT_EQ covers the whole row. A
    // member added to LevelConfig is compared only once it is listed here.
    return std::tuple(l.Id, l.Level, l.TargetGroupLayer, l.NumberOfBrickTypes, l.TargetGroupCount,
                      l.RedGroupCount);
}

TEST(ConfigRows, MissingMembersKeepZeroValues) {
    auto rows = lang::json::Read<std::vector<LevelConfig>>(R"([{}, {"Level": 4}])");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(Members((*rows)[0]), std::tuple(0, 0, 0, 0, std::vector<int>{}, 0));
    EXPECT_EQ((*rows)[1].Level, 4);
    EXPECT_EQ((*rows)[1].Id, 0);

    auto sign = lang::json::Read<std::vector<CashSign>>(R"([{"id": 2}])");
    ASSERT_TRUE(sign);
    EXPECT_EQ((*sign)[0].id, 2);
    EXPECT_TRUE((*sign)[0].reward_content.empty());
    EXPECT_EQ((*sign)[0].reward_type, 0);
    EXPECT_EQ((*sign)[0].text, "");
}

// The numbers within a level or task row all differ, so two swapped member names would show. The
// unknown Comment member is skipped without failing its row.
TEST(ConfigRows, EveryMemberIsReadByItsNameInFileOrder) {
    auto levels = lang::json::Read<std::vector<LevelConfig>>(
        R"([{"Id": 9, "Level": 3, "TargetGroupLayer": 4, "NumberOfBrickTypes": 7, "TargetGroupCount": [3, 2],
             "RedGroupCount": 1, "Comment": "ignored"},
            {"Id": 1}])");
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_EQ(Members((*levels)[0]), std::tuple(9, 3, 4, 7, std::vector<int>{3, 2}, 1));
    EXPECT_EQ((*levels)[1].Id, 1);

    auto tasks = lang::json::Read<std::vector<TaskConfig>>(
        R"([{"Id": 1, "PassType": 2, "PassTarget": 3, "PassDiamond": 4, "ClearTarget": 5, "ClearDiamond": 6}])");
    ASSERT_TRUE(tasks);
    const auto& t = (*tasks)[0];
    EXPECT_EQ(
        std::vector<int>({t.Id, t.PassType, t.PassTarget, t.PassDiamond, t.ClearTarget, t.ClearDiamond}),
        (std::vector<int>{1, 2, 3, 4, 5, 6}));

    auto sign = lang::json::Read<std::vector<CashSign>>(
        R"([{"id": 7, "reward_content": [{"num": 18.8, "rate": 90}, {"num": 88}], "reward_type": 1, "text": "第7天"}])");
    ASSERT_TRUE(sign);
    const auto& s = (*sign)[0];
    EXPECT_EQ(s.id, 7);
    ASSERT_EQ(s.reward_content.size(), 2u);
    // EXPECT_DOUBLE_EQ allows for rounding, as 18.8 has no exact binary form. The whole number 88
    // in the next reward has to read into the same floating-point member.
    EXPECT_DOUBLE_EQ(s.reward_content[0].num, 18.8);
    EXPECT_EQ(s.reward_content[0].rate, 90);
    EXPECT_DOUBLE_EQ(s.reward_content[1].num, 88);
    EXPECT_EQ(s.reward_content[1].rate, 0);
    EXPECT_EQ(s.reward_type, 1);
    EXPECT_EQ(s.text, "第7天");

    auto achievements = lang::json::Read<std::vector<CashAchievementTask>>(
        R"([{"id": 1, "des": "累计通关", "baseCondition": 10, "addCondition": 5, "order": 2}])");
    ASSERT_TRUE(achievements);
    const auto& a = (*achievements)[0];
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(a.des, "累计通关");
    EXPECT_EQ(a.baseCondition, 10);
    EXPECT_EQ(a.addCondition, 5);
    EXPECT_EQ(a.order, 2);
}

// Members are matched by their exact names, so addPrgress must keep this spelling for as long as
// the table uses it. The 9 under addProgress is dropped like any other unknown member.
TEST(ConfigRows, CashTaskProgressIsSpelledAsTheTableSpellsIt) {
    auto rows = lang::json::Read<std::vector<CashTask>>(
        R"([{"id": 1, "des": "观看视频", "condition": 5, "order": 3, "addPrgress": 2},
            {"id": 2, "addProgress": 9}])");
    ASSERT_TRUE(rows);
    const auto& c = (*rows)[0];
    EXPECT_EQ(c.id, 1);
    EXPECT_EQ(c.des, "观看视频");
    EXPECT_EQ(c.condition, 5);
    EXPECT_EQ(c.order, 3);
    EXPECT_EQ(c.addPrgress, 2);
    EXPECT_EQ((*rows)[1].addPrgress, 0);  // the corrected spelling is some other member
}

TEST(ConfigRows, LayoutsAreSeenThroughTheBoardInterface) {
    auto normal = lang::json::Read<std::vector<MapDataNormal>>(
        R"([{"TypeCount": 6, "BlockDataArray": [{"Row": 1, "Column": 2, "Layer": 3}, {"Layer": 4}]}, {}])");
    auto high = lang::json::Read<std::vector<MapDataHigh>>(
        R"([{"TypeCount": 9, "BlockDataArray": [{"Row": 5, "Column": 6, "Layer": 7}]}])");
    ASSERT_TRUE(normal);
    ASSERT_TRUE(high);
    ASSERT_EQ(normal->size(), 2u);

    const BaseMapData& n = (*normal)[0];
    EXPECT_EQ(n.TypeCount(), 6);
    ASSERT_EQ(n.BlockDataArray().size(), 2u);
    EXPECT_EQ(n.BlockDataArray()[0].Row, 1);
    EXPECT_EQ(n.BlockDataArray()[0].Column, 2);
    EXPECT_EQ(n.BlockDataArray()[0].Layer, 3);
    EXPECT_EQ(n.BlockDataArray()[1].Row, 0);
    EXPECT_EQ(n.BlockDataArray()[1].Layer, 4);
    const BaseMapData& empty = (*normal)[1];
    EXPECT_EQ(empty.TypeCount(), 0);
    EXPECT_TRUE(empty.BlockDataArray().empty());

    const BaseMapData& h = (*high)[0];
    EXPECT_EQ(h.TypeCount(), 9);
    ASSERT_EQ(h.BlockDataArray().size(), 1u);
    EXPECT_EQ(h.BlockDataArray()[0].Layer, 7);

    // Seen from IConfig, the casts depend on the runtime type: the row is a BaseMapData, but not a
    // MapDataNormal, although both layout types read the same members.
    const fw::IConfig* row = &(*high)[0];
    EXPECT_NE(dynamic_cast<const BaseMapData*>(row), nullptr);
    EXPECT_EQ(dynamic_cast<const MapDataNormal*>(row), nullptr);
}

// One bad value makes the whole read return nothing, so the good row before the 5 is not handed
// out either. CashSign has a number, a text and a nested list, which lets one row type serve for
// all these mismatches.
TEST(ConfigRows, ATableThatIsNotAnArrayOfRowsIsRejected) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"null", "the JSON null"},
        {R"({"id": 1, "text": "第1天"})", "an object in place of the array"},
        {R"([{"id": 1}, 5])", "a row that is no object"},
        {R"([{"id": {"x": 1}}])", "an object for a number"},
        {R"([{"id": "first"}])", "a text that is no number"},
        {R"([{"text": [1]}])", "an array for a text"},
        {R"([{"reward_content": {"num": 1}}])", "an object for the list"},
        {R"([{"reward_content": [{"num": "much"}]}])", "a bad member of a nested row"},
        {R"([{"id": 1})", "cut-off JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(lang::json::Read<std::vector<CashSign>>(c.text, &error).has_value()) << c.why;
    }
    // A bare number is not taken as a list of one, and a block written as [1, 2, 3] is not mapped
    // by position onto its members.
    EXPECT_FALSE(lang::json::Read<std::vector<LevelConfig>>(R"([{"TargetGroupCount": 3}])").has_value());
    EXPECT_FALSE(
        lang::json::Read<std::vector<MapDataNormal>>(R"([{"BlockDataArray": [[1, 2, 3]]}])").has_value());
}

}  // namespace
