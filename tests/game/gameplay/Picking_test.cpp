// Picking: the cover test, taps, the slot bar's insert position and its flights.
#include <gtest/gtest.h>

#include "gameplay/board/ItemIcon.h"
#include "platform/gui/GImage.h"
#include "platform/gui/Stage.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::Layout;

// Distances are signed, so the neighbour can lie on either side of the tested cell; a positive
// column distance puts it to the left.
struct CoverCase {
    int rowDistance;
    int columnDistance;
    int neighbourLayer;  // the tested tile lies on layer 5
    bool covered;
};
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.rowDistance << "x" << c.columnDistance << " layer " << c.neighbourLayer;
}

class Cover : public testing::TestWithParam<CoverCase> {};

TEST_P(Cover, ATileOfAnotherCellCoversWithinSevenCellsWhenHigher) {
    const CoverCase& c = GetParam();
    // The grid has 65 rows of 57 columns, 3705 cells in all, and an empty cell is a null pointer.
    // The index is column + 57 * row, so row 30, column 28 is cell 1738.
    std::vector<std::shared_ptr<game::RuntimeBlockData>> cells(3705);
    auto put = [&cells](int row, int column, int layer) {
        auto& record = cells[static_cast<std::size_t>(column + 57 * row)];
        // A second tile for the same cell joins the record that is there, behind the earlier one;
        // the last step of the test needs this to stack layer 9 on layer 5.
        if (!record) {
            record = std::make_shared<game::RuntimeBlockData>();
            record->Row = row;
            record->Column = column;
        }
        auto tile = std::make_shared<game::BlockItem>();
        tile->Layer = layer;
        record->ItemList.push_back(tile);
    };
    put(30, 28, 5);
    put(30 + c.rowDistance, 28 - c.columnDistance, c.neighbourLayer);
    EXPECT_EQ(game::GameMediator::IsOcclude(5, 30, 28, 7, cells), c.covered);
    // The tested cell's own tiles never cover it.
    put(30, 28, 9);
    // Layer 9 is higher than 5 and at distance zero, so it would count as a cover if the cell
    // itself were not left out.
    EXPECT_EQ(game::GameMediator::IsOcclude(5, 30, 28, 7, cells), c.covered);
}

// Seven cells still cover and eight do not, on each axis by itself, so the reach is a square: {7,
// 7} covers, {7, 8} does not. The neighbour must be strictly higher, as layers 5 and 4 do not
// cover layer 5. Outside the reach even layer 200 has no effect.
INSTANTIATE_TEST_SUITE_P(Cases, Cover,
                         testing::Values(CoverCase{0, 7, 7, true}, CoverCase{0, 8, 7, false},
                                         CoverCase{7, 0, 6, true}, CoverCase{8, 0, 6, false},
                                         CoverCase{7, 7, 6, true}, CoverCase{7, 8, 6, false},
                                         CoverCase{0, 7, 5, false}, CoverCase{0, 7, 4, false},
                                         CoverCase{-7, -7, 200, true}, CoverCase{-8, 3, 200, false}));

// From the corners (0, 0) and (64, 56) a reach of seven would run to row -7 or row 71. Those
// places must be skipped and not turned into an index, and the empty cells inside the grid must be
// passed over.
TEST(Cover, TheEdgesOfTheGridAreSkipped) {
    std::vector<std::shared_ptr<game::RuntimeBlockData>> cells(3705);
    EXPECT_FALSE(game::GameMediator::IsOcclude(0, 0, 0, 7, cells));
    EXPECT_FALSE(game::GameMediator::IsOcclude(0, 64, 56, 7, cells));
}

class Picking : public BoardFixture {};

TEST_F(Picking, AStageTapOnAPickableTileSendsItToTheBarAndUncoversWhatLayUnder) {
    // A tile on layer 2 lies over a tile of layer 1 seven columns away, which starts grey.
    config->SetLayouts({Layout({{0, 0, 1}, {0, 8, 1}, {0, 16, 1}}),
                        Layout({{20, 20, 1}, {20, 27, 2}, {40, 40, 1}})});
    config->SetLevels({boardtest::Row(1, 1, {1}, 0), boardtest::Row(1, 1, {1}, 0)});
    auto* mediator = Mediator();
    mediator->Reset();
    mediator->SetGameItem(2);
    const int under = 20 + 57 * 20, over = 27 + 57 * 20;
    // Both tiles are held by pointer, because the tap removes the upper one's cell record from the
    // board.
    auto lower = Board().blockArray[under]->ItemList.back();
    EXPECT_FALSE(Board().visibleDic.contains(under));
    EXPECT_FALSE(lower->GetTouchable());

    auto upper = Board().blockArray[over]->ItemList.back();
    // The point (30, 30) lies inside the icon, away from its corner, and is turned into stage
    // coordinates because Stage::Tap goes through hit testing like a real touch.
    const gui::Vector2 at = upper->graphics->LocalToGlobal({30, 30});
    gui::Stage::Tap(at.x, at.y);
    world.Step(1);
    // The cell held a single tile, so taking it leaves a null record and no entry among the
    // pickable cells.
    EXPECT_EQ(Board().blockArray[over], nullptr);
    EXPECT_FALSE(Board().visibleDic.contains(over));
    ASSERT_NE(Board().selectedArea[0], nullptr);
    EXPECT_EQ(Board().selectedArea[0]->Item, upper);
    EXPECT_EQ(upper->graphics->parent(), mediator->SelectedBox());
    EXPECT_FALSE(upper->GetTouchable());
    // Touchable at once, white after its 0.2 s tween.
    EXPECT_TRUE(Board().visibleDic.contains(under));
    EXPECT_TRUE(lower->GetTouchable());
    // One frame into the tween the colour is still below white, while the tile can already be
    // tapped.
    EXPECT_LT(lower->GetColor().r, 1.0f);
    EXPECT_EQ(Board().eliminateLayerProgress, 1);
    world.RunFor(0.25);
    EXPECT_EQ(lower->GetColor(), gui::Color::White());
}

// One frame plus 0.25 s is still short of 0.3 s, and another 0.1 s goes past it. The tile is
// enlarged in flight and must end at scale 1; slot 0 lies at the bar's origin, hence (0, 0).
TEST_F(Picking, AFlightTakesPointThreeSecondsAndEndsAtTheSlotUnscaled) {
    FlatBoard({4, 5, 6});
    auto* mediator = Mediator();
    auto tile = TileAt(1);
    mediator->GuideAssignClick(FlatCell(1));
    world.Step(1);
    EXPECT_GT(tile->graphics->scaleX(), 1.0f);
    world.RunFor(0.25);
    EXPECT_TRUE(Board().selectedArea[0]->PlayingAnimation);
    world.RunFor(0.1);
    EXPECT_FALSE(Board().selectedArea[0]->PlayingAnimation);
    EXPECT_EQ(tile->graphics->xy(), gui::Vector2(0, 0));
    EXPECT_EQ(tile->graphics->scaleX(), 1.0f);
}

struct InsertCase {
    const char* name;
    std::vector<int> bar;
    int tapped;
    std::vector<int> after;
    int slot;                       // where the tapped tile goes
    std::vector<int> restarted;     // slots whose flight restarts
};
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class Insert : public BoardFixture, public testing::WithParamInterface<InsertCase> {};

// The records change during the tap and are checked before a frame passes. The tiles from PutBar
// are at rest, so a set PlayingAnimation flag comes from this tap: on the tapped tile, or on one
// that had to move.
TEST_P(Insert, ATileGoesBehindTheLastOfItsTypeAndLaterTilesMoveRight) {
    const InsertCase& c = GetParam();
    FlatBoard({c.tapped});
    PutBar(c.bar);
    auto tile = TileAt(0);
    Mediator()->GuideAssignClick(FlatCell(0));
    EXPECT_EQ(BarTypes(), c.after);
    EXPECT_EQ(Board().selectedArea[static_cast<std::size_t>(c.slot)]->Item, tile);
    for (int s = 0; s < static_cast<int>(c.after.size()); ++s) {
        const auto& entry = Board().selectedArea[static_cast<std::size_t>(s)];
        EXPECT_EQ(entry->Index, s);
        const bool restarted = std::find(c.restarted.begin(), c.restarted.end(), s) != c.restarted.end();
        EXPECT_EQ(entry->PlayingAnimation, s == c.slot || restarted) << s;
    }
}

// For {1, 1, 2} and a tapped 1, the last 1 is in slot 1, so the tile goes to slot 2 and the 2
// flies on to slot 3. In {5, 1, 2, 3, 4} a tapped 5 goes to slot 1 and the four tiles behind it
// restart. SameTypeLast holds three 2s, but the third is in flight and nothing clears yet.
INSTANTIATE_TEST_SUITE_P(
    Cases, Insert,
    testing::Values(InsertCase{"EmptyBar", {}, 1, {1}, 0, {}},
                    InsertCase{"NewTypeAtTheEnd", {1, 2}, 3, {1, 2, 3}, 2, {}},
                    InsertCase{"SameTypeLast", {1, 2, 2}, 2, {1, 2, 2, 2}, 3, {}},
                    InsertCase{"BesideItsType", {1, 1, 2}, 1, {1, 1, 1, 2}, 2, {3}},
                    InsertCase{"ShiftsEveryLaterTile", {5, 1, 2, 3, 4}, 5, {5, 5, 1, 2, 3, 4}, 1, {2, 3, 4, 5}}));

// The bar grows as {1}, {1, 2}, {1, 1, 2}, {1, 1, 1, 2}, {1, 1, 1, 1, 2}. All are in flight, so no
// triple clears between the taps; after landing three 1s go and the fourth stays.
TEST_F(Picking, FourQuickTapsOfOneTypeStaySideBySide) {
    FlatBoard({1, 2, 1, 1, 1, 3});
    auto* mediator = Mediator();
    for (int i : {0, 1, 2, 3, 4}) mediator->GuideAssignClick(FlatCell(i));
    EXPECT_EQ(BarTypes(), (std::vector<int>{1, 1, 1, 1, 2}));
    world.RunFor(0.5);
    EXPECT_EQ(BarTypes(), (std::vector<int>{1, 2}));
}

TEST_F(Picking, AFullBarTakesNoTapEvenWhileItsLastTileFlies) {
    FlatBoard({1, 2, 3, 4, 5, 6, 7, 8, 9});
    auto* mediator = Mediator();
    for (int i = 0; i < 6; ++i) mediator->GuideAssignClick(FlatCell(i));
    world.RunFor(0.5);
    mediator->GuideAssignClick(FlatCell(6));
    EXPECT_EQ(mediator->GetSelectedCount(), 7);
    // The seventh tile holds its slot from the moment of the tap, so the count is full before it
    // lands.
    EXPECT_TRUE(Board().selectedArea[6]->PlayingAnimation);
    mediator->GuideAssignClick(FlatCell(7));
    EXPECT_EQ(mediator->GetSelectedCount(), 7);
    // The refused tile stays among the pickable cells.
    EXPECT_TRUE(Board().visibleDic.contains(FlatCell(7)));
}

TEST_F(Picking, TapsWaitForTheBoard) {
    FlatBoard({1, 2, 3});
    auto* mediator = Mediator();
    // After Reset no level is set up again, so the board is not ready and the tap must be dropped.
    mediator->Reset();
    mediator->GuideAssignClick(FlatCell(0));
    EXPECT_EQ(mediator->GetSelectedCount(), 0);
}

TEST_F(Picking, AGuidedTapOnACellWithoutAPickableTileIsIgnored) {
    config->SetLayouts({Layout({{0, 0, 1}, {0, 8, 1}, {0, 16, 1}}),
                        Layout({{20, 20, 1}, {20, 27, 2}, {40, 40, 1}})});
    config->SetLevels({boardtest::Row(1, 1, {1}, 0), boardtest::Row(1, 1, {1}, 0)});
    auto* mediator = Mediator();
    mediator->SetGameItem(2);
    // One cell whose tile is covered, one empty cell, the first index on either side of the grid,
    // and one far beyond it.
    for (int cell : {20 + 57 * 20, 0, -1, 3705, 99999}) mediator->GuideAssignClick(cell);
    EXPECT_EQ(mediator->GetSelectedCount(), 0);
    EXPECT_EQ(mediator->GetGlobalPos(0), gui::Vector2(0, 0));
    EXPECT_EQ(mediator->GetGlobalPos(-3), gui::Vector2(0, 0));
    const auto& tile = Board().blockArray[40 + 57 * 40]->ItemList.front();
    // A cell that holds a tile gives the global place of its icon's corner; the empty and negative
    // cells above fall back to (0, 0).
    EXPECT_EQ(mediator->GetGlobalPos(40 + 57 * 40), tile->graphics->LocalToGlobal({0, 0}));
}

}  // namespace
