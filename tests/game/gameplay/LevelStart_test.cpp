// Level start: resume of the saved board or a new one, the restart, the level request and its retry.
#include <gtest/gtest.h>

#include "framework/event/EventDefine.h"
#include "platform/gui/GImage.h"
#include "gameplay/board/ItemIcon.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class LevelStart : public BoardFixture {
protected:
    // The board as a text, without the start time: what a resume must give back tile for tile.
    std::string Snapshot() {
        // The text holds the saved fields only, so views and running flights do not take part in
        // the comparison.
        lang::json::Json tree = lang::json::ToJson(Board());
        tree.erase("StartPlayTime");
        return lang::json::Dump(tree);
    }
};

// The mediator is taken straight from Instance() here, not through the fixture's Mediator(). A
// start in this state must raise no event and leave the board without targets.
TEST_F(LevelStart, NothingHappensBeforeTheWindowHandsOverItsContainers) {
    game::GameMediator::Instance()->StartGame(3, false);
    world.Step(1);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Board().TargetGroupData, nullptr);
}

// BlockStartInit comes before the three events of a build. Both the board and the mediator must
// then know the level, since a later resume compares the saved one with the one asked for.
TEST_F(LevelStart, AFirstStartGeneratesAndRaisesTheBoardEventsInOrder) {
    Mediator()->StartGame(4, false);
    world.Step(1);
    EXPECT_EQ(raised, (std::vector<int>{fw::BlockStartInit, fw::GameReset, fw::CreateTargetGroup, fw::BlockInitDone}));
    EXPECT_EQ(Board().CurLevel, 4);
    EXPECT_EQ(Mediator()->CurLevel(), 4);
    EXPECT_TRUE(Mediator()->Initialized());
    EXPECT_FALSE(Tiles().empty());
}

// Describes the saved board, the start that follows and whether the board should go on. The saved
// board is played into shape first, through its bar tiles and its goal.
struct StartCase {
    const char* name;
    int savedLevel;
    int startLevel;
    bool reset;
    int barTiles;  // tiles put into the bar of the saved board
    bool goalMet;
    bool resumed;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class Resume : public LevelStart, public testing::WithParamInterface<StartCase> {};

TEST_P(Resume, ASavedBoardGoesOnOnlyForItsLevelWhenItCanStillBePlayed) {
    const StartCase& c = GetParam();
    auto* mediator = Mediator();
    mediator->StartGame(c.savedLevel, false);
    for (int picked = 0; picked < c.barTiles;) {
        // The first pickable cell is looked up anew for each pick, because a pick changes the
        // list. The types given run down from 29, so 7 picks use 29 to 23.
        const int cell = Board().visibleDic.begin()->first;
        // Each picked tile gets a kind of its own, so the bar never makes a triple.
        Board().blockArray[cell]->ItemList.back()->Type = 29 - picked;
        mediator->GuideAssignClick(cell);
        ++picked;
    }
    // Gives the picked tiles time to reach the bar before the board is written down.
    world.RunFor(0.5);
    // Zero groups left to collect is what a met goal looks like on the board. It is set before the
    // snapshot, so the text includes it.
    if (c.goalMet) Board().TargetGroupData->AllGroupCount = 0;
    const std::string saved = Snapshot();
    raised.clear();
    mediator->StartGame(c.startLevel, c.reset);
    world.Step(1);
    if (c.resumed) {
        EXPECT_EQ(Snapshot(), saved);
        // A resume raises no GameReset, which is how listeners can tell it from a new board.
        EXPECT_EQ(raised, (std::vector<int>{fw::BlockStartInit, fw::CreateTargetGroup, fw::BlockInitDone}));
    } else {
        EXPECT_NE(Snapshot(), saved);
        EXPECT_EQ(Board().CurLevel, c.startLevel);
        EXPECT_EQ(mediator->GetSelectedCount(), 0);
        EXPECT_EQ(raised.front(), fw::BlockStartInit);
        EXPECT_EQ(raised[1], fw::GameReset);
    }
    EXPECT_EQ(mediator->CurLevel(), c.startLevel);
    EXPECT_TRUE(mediator->Initialized());
}

// Only the first case may resume. The others each differ from it in what should prevent that:
// another level, a forced restart, 7 tiles in a bar of 7 slots, or a goal already met.
INSTANTIATE_TEST_SUITE_P(Cases, Resume,
                         testing::Values(StartCase{"SameLevel", 5, 5, false, 3, false, true},
                                         StartCase{"AnotherLevel", 5, 6, false, 3, false, false},
                                         StartCase{"Restart", 5, 5, true, 3, false, false},
                                         StartCase{"FullBar", 5, 5, false, 7, false, false},
                                         StartCase{"GoalMet", 5, 5, false, 0, true, false}));

TEST_F(LevelStart, AResumeFromTheSaveRebuildsEveryViewWhereTheBoardSaysItIs) {
    auto* mediator = Mediator();
    mediator->StartGame(6, false);
    for (int i = 0; i < 2; ++i) mediator->GuideAssignClick(Board().visibleDic.begin()->first);
    world.RunFor(0.5);
    const std::string text = lang::json::Write(Board());
    // As after a restart of the app: the record comes from the save, without views.
    auto restored = lang::json::Read<game::RuntimeGameData>(text);
    ASSERT_TRUE(restored);
    *Board().TargetGroupData = *restored->TargetGroupData;
    // The tiles read back are new objects without views, put into the board the mediator already
    // holds. StartGame therefore has to build the views from the record alone.
    Board().blockArray = restored->blockArray;
    Board().selectedArea = restored->selectedArea;
    Board().visibleDic = restored->visibleDic;
    mediator->StartGame(6, false);
    for (const auto& [cell, tile] : Tiles()) {
        ASSERT_NE(tile->graphics, nullptr);
        EXPECT_EQ(tile->graphics->parent(), mediator->MainBox()->GetChildAt(tile->Layer));
        // Cells are 11 units apart in both directions, so column 20 lies at x = 220.
        EXPECT_EQ(tile->graphics->xy(), gui::Vector2(11.0f * Board().blockArray[cell]->Column, 11.0f * Board().blockArray[cell]->Row));
        // Being in a listed cell is not enough. The tile must also be the last in its list, or
        // tiles underneath would count as pickable.
        const bool pickable = Board().visibleDic.contains(cell) && Board().blockArray[cell]->ItemList.back() == tile;
        EXPECT_EQ(tile->GetTouchable(), pickable);
        EXPECT_EQ(game::board::IconBack(tile->graphics)->color().r, pickable ? 1.0f : 0.5f);
    }
    for (int s = 0; s < 2; ++s) {
        const auto& entry = Board().selectedArea[s];
        EXPECT_EQ(entry->Item->graphics->parent(), mediator->SelectedBox());
        EXPECT_EQ(entry->Item->graphics->xy(), gui::Vector2(88.0f * s, 0));
        // In the bar the view's data is the slot number, where on the board it is the cell index.
        EXPECT_EQ(std::any_cast<int>(entry->Item->graphics->data()), s);
        EXPECT_FALSE(entry->Item->GetTouchable());
    }
    EXPECT_TRUE(Mediator()->Initialized());
}

// The extra slot lives in two places, the bar length of 8 and ExtraGridState. Both must go back
// together, to 7 and 0, while the level stays the same.
TEST_F(LevelStart, ARestartLosesTheExtraSlot) {
    auto* mediator = Mediator();
    mediator->StartGame(3, false);
    game::GameMgr::Instance()->RemoteData()->ExtraGridState = 1;
    mediator->GetMapSetting().currentAreaLength = 8;
    mediator->ResetGame();
    EXPECT_EQ(mediator->GetMapSetting().currentAreaLength, 7);
    EXPECT_EQ(game::GameMgr::Instance()->RemoteData()->ExtraGridState, 0);
    EXPECT_EQ(mediator->CurLevel(), 3);
}

// Follows one request through two kinds of failure to success: an HTTP error, then a 200 answer
// whose body carries an error code. Both must lead to another try.
TEST_F(LevelStart, AFailedLevelRequestIsSentAgainAtTheRetryPace) {
    auto* mediator = game::GameMediator::Instance();
    std::vector<bool> done;
    mediator->StartRequestGame(game::GameMediator::StartGameCompleted([&done](bool ok) { done.push_back(ok); }));
    net->Answer("idiom/levelinfo", 417, "");
    EXPECT_EQ(done, std::vector<bool>{false});
    // Nothing is sent after 5.0 seconds, but the second request is out at 5.6, so the wait lies
    // between the two.
    world.RunFor(5.0);
    EXPECT_EQ(net->Count("idiom/levelinfo"), 1);
    world.RunFor(0.6);
    EXPECT_EQ(net->Count("idiom/levelinfo"), 2);
    net->Answer("idiom/levelinfo", 200, R"({"error":3})");
    world.RunFor(5.6);
    EXPECT_EQ(net->Count("idiom/levelinfo"), 3);
    net->Answer("idiom/levelinfo", 200, R"({"error":0,"level":9,"levelCount":8})");
    EXPECT_EQ(game::GameMgr::Instance()->RemoteData()->Level(), 9);
    EXPECT_TRUE(world.log.Contains("AutoAdMgr::StartInterAdLoop-> "));
    // Longer than the retry wait, so an unchanged count shows that the success ended the retries.
    world.RunFor(6);
    EXPECT_EQ(net->Count("idiom/levelinfo"), 3);
    EXPECT_EQ(done, std::vector<bool>{false});  // the retries have no caller to tell
}

// The failed request leaves a retry waiting when the second one is sent. If it were not dropped,
// the 6 seconds would bring a third request. Passing no callback must work for a failure as well
// as a success.
TEST_F(LevelStart, ANewRequestReplacesAWaitingRetry) {
    auto* mediator = game::GameMediator::Instance();
    mediator->StartRequestGame(nullptr);
    net->Answer("idiom/levelinfo", 500, "");
    mediator->StartRequestGame(nullptr);
    net->Answer("idiom/levelinfo", 200, R"({"error":0,"level":2})");
    world.RunFor(6);
    EXPECT_EQ(net->Count("idiom/levelinfo"), 2);
}

}  // namespace
