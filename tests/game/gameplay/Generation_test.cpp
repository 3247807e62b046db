// Level generation: level 1's fixed board, the general generator's invariants over many seeds and
// rows, and table rows that cannot be honoured.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>

#include "framework/event/EventDefine.h"
#include "platform/gui/GLoader.h"
#include "gameplay/board/ItemIcon.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::Layout;
using game::board::kCoverRange;

// Shared checks for generated boards. Kinds counts tiles by type, and ExpectPickableState compares
// what the board lists and what its views show with a fresh run of the cover test.
class Generation : public BoardFixture {
protected:
    // Tiles per type on the board.
    std::map<int, int> Kinds() {
        std::map<int, int> kinds;
        for (const auto& [cell, tile] : Tiles()) ++kinds[tile->Type];
        return kinds;
    }

    // Every top tile that the cover test finds free is listed, every other tile is grey and still.
    void ExpectPickableState() {
        auto& board = Board();
        for (int cell = 0; cell < game::board::kCells; ++cell) {
            const auto& record = board.blockArray[static_cast<std::size_t>(cell)];
            if (!record) {
                // An empty cell has nothing to pick, so a listing for it would point at a missing
                // record.
                EXPECT_FALSE(board.visibleDic.contains(cell));
                continue;
            }
            const int top = static_cast<int>(record->ItemList.size()) - 1;
            // The top tile is the last in the list, and its layer decides whether something lies
            // over the cell. The result is worked out anew here, so a stale visibleDic cannot
            // pass.
            const bool free = !game::GameMediator::IsOcclude(record->ItemList.back()->Layer, record->Row,
                                                             record->Column, kCoverRange, board.blockArray);
            EXPECT_EQ(board.visibleDic.contains(cell), free) << cell;
            if (free) {
                EXPECT_EQ(board.visibleDic.at(cell), top);
            }
            for (int j = 0; j <= top; ++j) {
                const auto& tile = record->ItemList[static_cast<std::size_t>(j)];
                ASSERT_NE(tile->graphics, nullptr);
                // The view carries its cell index as data.
                EXPECT_EQ(std::any_cast<int>(tile->graphics->data()), cell);
                EXPECT_EQ(tile->GetTouchable(), free && j == top);
                // Full brightness is 1 and grey is 0.5. Tiles below the top stay grey even when
                // the top of their own cell is free.
                EXPECT_EQ(tile->GetColor().r, free && j == top ? 1.0f : 0.5f);
                // The main box has one child per layer, and a tile's view must hang under the
                // child with its layer number.
                EXPECT_EQ(tile->graphics->parent(), Mediator()->MainBox()->GetChildAt(tile->Layer));
            }
        }
    }
};

// Level 1 must come out the same for different seeds. Its 3 + 3 + 6 + 6 = 18 tiles make the 6
// groups of allGroupCount, and the single target of 2 groups of type 2 matches the 6 tiles of that
// type.
TEST_F(Generation, LevelOneHasItsFixedKindsTargetAndGuideCells) {
    const auto layouts = boardtest::GameTable<fw::MapDataNormal>("MapDataNormal");
    const auto& blocks = layouts.front().BlockDataArray();
    for (int seed : {1, 2, 3, 99}) {
        engine::Random::InitState(seed);
        auto* mediator = Mediator();
        // Clears the board of the previous seed, as the mediator is used again throughout the
        // loop.
        mediator->Reset();
        mediator->SetGameItem(1);
        EXPECT_EQ(Kinds(), (std::map<int, int>{{0, 3}, {1, 3}, {2, 6}, {4, 6}}));
        ASSERT_TRUE(mediator->GetGuideList());
        std::vector<int> guide;
        // The guide list holds cell indexes, so the expected ones are worked out from the layout
        // as column + 57 * row. The three cells must be pickable and show the target type, which
        // makes them one triple.
        for (int i : {6, 7, 8}) guide.push_back(blocks[i].Column + 57 * blocks[i].Row);
        EXPECT_EQ(*mediator->GetGuideList(), guide);
        for (int cell : guide) {
            ASSERT_TRUE(Board().visibleDic.contains(cell));
            EXPECT_EQ(Board().blockArray[cell]->ItemList.back()->Type, 2);
        }
        const auto& targets = Board().TargetGroupData;
        ASSERT_TRUE(targets);
        EXPECT_EQ(targets->Type, std::vector<int>{2});
        EXPECT_EQ(targets->TypeGroupCount, std::vector<int>{2});
        EXPECT_EQ(Board().allGroupCount, 6);
        EXPECT_TRUE(mediator->Initialized());
        EXPECT_TRUE(mediator->CanGuide());
        ExpectPickableState();
    }
}

// Checks rules that hold for any random outcome, not one fixed board, over levels 2 to 60 with 8
// seeds each. Level 1 is left out because it has its own fixed board.
TEST_F(Generation, EveryRowOverManySeedsKeepsTheCountsTargetsAndRedPackets) {
    const auto layouts = boardtest::GameTable<fw::MapDataNormal>("MapDataNormal");
    const auto levels = boardtest::GameTable<fw::LevelConfig>("LevelConfig");
    auto* mediator = Mediator();
    for (int level = 2; level <= 60; ++level) {
        // Layouts and level rows wrap around separately. If the tables differ in length, a later
        // level can pair a layout with another row than before.
        const auto& blocks = layouts[(level - 1) % layouts.size()].BlockDataArray();
        const fw::LevelConfig& row = levels[(level - 1) % levels.size()];
        for (int seed = 0; seed < 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            // The level stays far below 7919, so each pair of level and seed gets a number of its
            // own. Level 2 with seed 1 gives 7921.
            engine::Random::InitState(seed * 7919 + level);
            mediator->Reset();
            // Drops what Reset raised, so the list compared below holds only the events of this
            // build, in order. The step in between lets them arrive.
            raised.clear();
            mediator->SetGameItem(level);
            world.Step(1);
            EXPECT_EQ(raised, (std::vector<int>{fw::GameReset, fw::CreateTargetGroup, fw::BlockInitDone}));
            const auto kinds = Kinds();
            int tiles = 0;
            for (const auto& [type, n] : kinds) {
                // Tiles leave in threes, so a type with a count that is not a multiple of 3 would
                // leave a rest that cannot be cleared.
                EXPECT_EQ(n % 3, 0) << "type " << type;
                tiles += n;
            }
            EXPECT_EQ(tiles, static_cast<int>(blocks.size()));
            // Type 3, the red packet, may come on top of the row's own types, which is why the
            // limit grows by one when the row asks for red packets.
            EXPECT_LE(static_cast<int>(kinds.size()), row.NumberOfBrickTypes + (row.RedGroupCount > 0 ? 1 : 0));
            const auto& targets = Board().TargetGroupData;
            ASSERT_TRUE(targets);
            // Has to hold before the loop, which uses the position of a target to read the row's
            // counts.
            ASSERT_EQ(targets->TypeGroupCount, row.TargetGroupCount);
            for (std::size_t i = 0; i < targets->Type.size(); ++i) {
                EXPECT_NE(targets->Type[i], 3);
                // A target of n groups needs exactly 3 * n tiles on the board. More would mean
                // that the type was also used as a filler.
                EXPECT_EQ(kinds.count(targets->Type[i]) ? kinds.at(targets->Type[i]) : 0,
                          3 * row.TargetGroupCount[i]);
            }
            // The game's rows always leave donors enough for the red packets.
            if (row.RedGroupCount > 0) {
                EXPECT_EQ(kinds.count(3) ? kinds.at(3) : 0, 3 * row.RedGroupCount);
            }
            ExpectPickableState();
        }
    }
}

TEST_F(Generation, TheLastTargetShowsOnItsBandLayer) {
    // Band layer: TargetGroupLayer 2 + first layer 1 - 2 = 1; blocks 0 to 3 lie on it.
    std::vector<std::array<int, 3>> blocks;
    // The 4 blocks here and the 14 on layer 2 make 18, or 6 triples. They lie in different cells,
    // so the front tile of a cell is its only one.
    for (int i = 0; i < 4; ++i) blocks.push_back({0, i * 8, 1});
    for (int i = 0; i < 14; ++i) blocks.push_back({20 + (i / 7) * 8, (i % 7) * 8, 2});
    // Level 2 takes the second entry of both tables. The first entries only fill the place of
    // level 1.
    config->SetLayouts({Layout({{0, 0, 1}, {0, 8, 1}, {0, 16, 1}}), Layout(blocks)});
    config->SetLevels({fw::LevelConfig{}, boardtest::Row(2, 4, {1}, 2)});
    auto* mediator = Mediator();
    // Types are placed at random, so a single seed could put the target on the band by chance.
    // Forty seeds make that unlikely to go unnoticed.
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        mediator->Reset();
        mediator->SetGameItem(2);
        const int target = Board().TargetGroupData->Type.back();
        bool onBand = false;
        for (int i = 0; i < 3; ++i) {  // between block first (0) and block last (3), last excluded
            const auto& b = blocks[i];
            onBand |= Board().blockArray[b[1] + 57 * b[0]]->ItemList.front()->Type == target;
        }
        EXPECT_TRUE(onBand) << seed;
    }
}

// A level row with the complaint it should cause. An empty text means that the row is used as it
// stands, and the log is then not checked.
struct RowCase {
    const char* name;
    fw::LevelConfig row;
    const char* logged;  // the load check's complaint, or empty
    bool builds;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class Rows : public Generation, public testing::WithParamInterface<RowCase> {};

// A board of 6 triples; the case's row is level 2's, level 1 stays the guide board.
TEST_P(Rows, ARowThatCannotBeHonouredIsLoggedAndSkipped) {
    const RowCase& c = GetParam();
    std::vector<std::array<int, 3>> blocks;
    // Three rows of six blocks, 8 apart, give 18 different cells and so 6 triples, the number the
    // cases are measured against.
    for (int i = 0; i < 18; ++i) blocks.push_back({(i / 6) * 8, (i % 6) * 8, 1});
    config->SetLayouts({Layout(blocks)});
    const fw::LevelConfig fallback = boardtest::Row(1, 3, {2}, 0);
    // Level 2 reads index 1, the case's row. The row after it can be built on this layout, and the
    // log must name it as index 2, the one used instead.
    config->SetLevels({fallback, c.row, fallback});
    auto* mediator = Mediator();
    mediator->Reset();
    raised.clear();
    mediator->SetGameItem(2);
    world.Step(1);
    if (*c.logged) {
        EXPECT_TRUE(world.log.Contains("LevelConfig第1行无法使用"));
        EXPECT_TRUE(world.log.Contains(c.logged));
        EXPECT_TRUE(world.log.Contains("第2关改用LevelConfig第2行"));
    }
    EXPECT_TRUE(mediator->Initialized());
    EXPECT_EQ(raised.back(), fw::BlockInitDone);
    EXPECT_EQ(static_cast<int>(Tiles().size()), c.builds ? 18 : 0);
    if (c.builds) {
        int tiles = 0;
        // Counts the tiles that got a type. A tile left with a negative one would make the sum
        // fall short of 18.
        for (const auto& [cell, tile] : Tiles()) tiles += tile->Type >= 0 ? 1 : 0;
        EXPECT_EQ(tiles, 18);
    }
}

// With 6 triples on the board, {4, 3} asks for 7. One type with 2 target triples leaves 4 triples
// that no other type can fill, while {6} with one type leaves nothing over and fits. The last case
// adds up to 4294967294, past the int range, so the sum must be kept in a wider type or it would
// wrap and be misjudged.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rows,
    testing::Values(RowCase{"Fits", boardtest::Row(1, 3, {2}, 1), "", true},
                    RowCase{"MoreTargetsThanTriples", boardtest::Row(1, 3, {4, 3}, 0), "7 target triples", true},
                    RowCase{"NoTypeLeftForTheRest", boardtest::Row(1, 1, {2}, 0), "1 types leave 4 triples", true},
                    RowCase{"NoTargets", boardtest::Row(1, 3, {}, 0), "no targets", true},
                    RowCase{"TwentyNineTargets", boardtest::Row(1, 30, std::vector<int>(29, 1), 0), "29 targets", true},
                    RowCase{"TargetsTakeEveryTriple", boardtest::Row(1, 1, {6}, 0), "", true},
                    RowCase{"TargetsPastTheIntRange", boardtest::Row(1, 3, {2147483647, 2147483647}, 0),
                            "4294967294 target triples", true}));

TEST_F(Generation, ARedPacketSurplusWithoutADonorStaysRed) {
    // Two types for 6 triples: a target and one filler. When the filler lands on type 3 there is no
    // donor for the surplus over the red count, and every block must still get a type.
    std::vector<std::array<int, 3>> blocks;
    for (int i = 0; i < 18; ++i) blocks.push_back({(i / 6) * 8, (i % 6) * 8, 1});
    config->SetLayouts({Layout(blocks)});
    config->SetLevels({boardtest::Row(1, 2, {2}, 1)});
    auto* mediator = Mediator();
    bool sawRedFiller = false;
    // The filler type is random, so many seeds are run to meet type 3 at least once. The flag
    // proves that the rare case really came up.
    for (int seed = 0; seed < 300; ++seed) {
        engine::Random::InitState(seed);
        mediator->Reset();
        mediator->SetGameItem(2);
        ASSERT_EQ(Tiles().size(), 18u) << seed;
        std::map<int, int> kinds;
        for (const auto& [cell, tile] : Tiles()) ++kinds[tile->Type];
        // The target takes 2 of the 6 triples and the filler the other 4, which is 12 tiles. The
        // row asks for one red triple, so 9 red tiles are surplus and must stay red.
        if (kinds.size() == 2 && kinds.count(3) && kinds.at(3) == 12) sawRedFiller = true;
    }
    EXPECT_TRUE(sawRedFiller);
}

// A plain (level - 1) % size is negative in C++ for these levels, and would index outside the
// tables. Both must lead to entry 0.
TEST_F(Generation, ALevelOfZeroOrBelowTakesTheFirstRows) {
    auto* mediator = Mediator();
    for (int level : {0, -4}) {
        mediator->Reset();
        mediator->SetGameItem(level);
        EXPECT_EQ(Tiles().size(), boardtest::GameTable<fw::MapDataNormal>("MapDataNormal")[0].BlockDataArray().size());
        EXPECT_EQ(Board().TargetGroupData->TypeGroupCount,
                  boardtest::GameTable<fw::LevelConfig>("LevelConfig")[0].TargetGroupCount);
    }
}

// With no types there is nothing to place, and the single row leaves no other to turn to.
// BlockInitDone must still come, alone, or whoever waits for the board would wait forever.
TEST_F(Generation, ARowWithoutTypesBuildsNothingAndStillEndsTheWait) {
    config->SetLayouts({Layout({{0, 0, 1}, {0, 8, 1}, {0, 16, 1}})});
    config->SetLevels({boardtest::Row(1, 0, {1}, 0)});
    auto* mediator = Mediator();
    mediator->Reset();
    // Lets the events of Reset arrive first, so that clearing the list really removes them.
    world.Step(1);
    raised.clear();
    mediator->SetGameItem(3);
    world.Step(1);
    EXPECT_TRUE(mediator->Initialized());
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(raised, std::vector<int>{fw::BlockInitDone});
}

// The icon's address ends in the type number, so a view that kept the icon of another type would
// show up here.
TEST_F(Generation, TilesAreDrawnWithTheIconOfTheirType) {
    auto* mediator = Mediator();
    mediator->SetGameItem(5);
    for (const auto& [cell, tile] : Tiles())
        EXPECT_EQ(game::board::IconImage(tile->graphics)->url(), "ui://GameScene/UI_1_icon_" + std::to_string(tile->Type));
}

}  // namespace
