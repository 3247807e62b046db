// The props on the board: the server's counts and what they allow, spending and obtaining with the
// prop-count event, the move-out prop and its side stacks, the clear prop's choice and gathering,
// the relife on the board and the extra slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "framework/event/EventDefine.h"
#include "gameplay/GameMediator.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace {

using boardtest::BoardFixture;
using game::GameMediator;

// A getPropCount reply with these lists.
std::string CountsJson(const std::vector<int>& got, const std::vector<int>& held, const std::vector<int>& max,
                       const std::vector<int>& video, const std::vector<int>& cost) {
    // The lists are indexed by prop: 0 is the move-out, 1 the clear, 3 the relife. The price list
    // has a fifth entry for the extra slot. An error of 0 makes it a good reply.
    lang::json::Json j;
    j["error"] = 0;
    j["getPropCount"] = got;
    j["currentPropCount"] = held;
    j["maxCount"] = max;
    j["videoTimes"] = video;
    j["propCost"] = cost;
    return lang::json::Dump(j);
}

// The usual state for these tests: one each of props 0 to 2 in hand, none obtained yet, and limits
// that still allow more. The relife has none in hand and may be obtained twice.
const std::string kCounts = CountsJson({0, 0, 0, 0}, {1, 1, 1, 0}, {3, 3, 3, 2}, {2, 2, 2, 2}, {20, 20, 20, 30, 50});

class Props : public BoardFixture {
protected:
    // Subscribes before a test asks for the mediator, so no prop-count event is missed. The
    // pointer form of any_cast gives null instead of throwing when the event carries no int, and
    // such a plain event is kept as an empty optional.
    Props() {
        events->Subscribe(fw::PropCountChanged, fw::EventDelegate1([this](const std::any& args) {
                              const int* index = std::any_cast<int>(&args);
                              counted.push_back(index ? std::optional<int>(*index) : std::nullopt);
                          }));
    }

    // The mediator with the server's counts in.
    GameMediator* Known(const std::string& counts = kCounts) {
        // The answer and one frame bring the counts in and let their events arrive; only then is
        // the list emptied, so a test sees nothing but the events it causes itself. The request
        // answered here also counts as the first getPropCount in later totals.
        GameMediator* mediator = Mediator();
        net->Answer("getPropCount", 200, counts);
        world.Step(1);
        counted.clear();
        return mediator;
    }

    // Tiles straight onto side stack k, bottom first, landed; the top is white and touchable.
    void PutStack(int k, const std::vector<int>& types) {
        auto& list = Board().specialArea[static_cast<std::size_t>(k)]->ItemDataList;
        for (int type : types) {
            auto entry = std::make_shared<game::SelectedItemData>();
            entry->Item = std::make_shared<game::BlockItem>();
            entry->Item->Type = type;
            entry->Item->Layer = 1;
            entry->Item->graphics = Mediator()->ItemIconPool()->Get();
            Mediator()->SpecialBox()->AddChild(entry->Item->graphics);
            // The icon carries its stack number, the same mark that a move-out leaves on the icons
            // it places.
            entry->Item->graphics->SetData(k);
            entry->Index = k;
            list.push_back(entry);
        }
        // Goes over the whole list after the new tiles are in, so a top that was there before is
        // covered as well and the last one alone stays touchable.
        for (std::size_t d = 0; d < list.size(); ++d) list[d]->Item->Touchable(d + 1 == list.size());
    }

    // Counts what lies on the board's cells and leaves the bar and the side stacks out; the clear
    // tests rely on that to see tiles leave the board.
    int OnBoard(int type) {
        int n = 0;
        for (const auto& [cell, tile] : Tiles()) n += tile->Type == type ? 1 : 0;
        return n;
    }

    std::vector<std::optional<int>> counted;  // event 903: its prop index, or none
};

// ---- counts

struct CountsCase {
    const char* name;
    std::optional<std::string> reply;  // none: no good reply yet
    int index;
    bool exist;
    bool canAdd;
    // How many were obtained and how many are allowed; {-1, -1} stands for no limit as well as for
    // unknown counts.
    std::pair<int, int> remaining;
    int cost;
    int videos;
};
void PrintTo(const CountsCase& c, std::ostream* os) { *os << c.name; }

class Counts : public Props, public testing::WithParamInterface<CountsCase> {};

// Each question is answered from the list entry at the prop's index. Without a reply the request
// simply stays out, and the answers must be the cautious ones: nothing in hand, nothing to obtain,
// a price of -1 and no videos.
TEST_P(Counts, TheServersListsDecideWhatAPropAllows) {
    const CountsCase& c = GetParam();
    GameMediator* mediator = Mediator();
    if (c.reply) net->Answer("getPropCount", 200, *c.reply);
    EXPECT_EQ(mediator->ExistProp(c.index), c.exist);
    EXPECT_EQ(mediator->CanAddProp(c.index), c.canAdd);
    EXPECT_EQ(mediator->GetRemainingCropCount(c.index), c.remaining);
    EXPECT_EQ(mediator->GetPropCost(c.index), c.cost);
    EXPECT_EQ(mediator->GetRemainingVideoCount(c.index), c.videos);
    // The relife has a check of its own, which must agree with the general one for index 3.
    if (c.index == 3) {
        EXPECT_EQ(mediator->CanReLife(), c.canAdd);
    }
}

// ExistProp looks at the number in hand, CanAddProp at obtained against allowed: 1 of 3 may go on,
// 5 of 3 may not, and a limit of -1 has no end. Being over the limit is shown as it is, {5, 3},
// and not cut to 3. Unlimited and unknown share {-1, -1}, so CanAddProp is what tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, Counts,
    testing::Values(
        CountsCase{"Unlimited", CountsJson({5, 0, 0, 9}, {1, 0, 0, 0}, {-1, 3, 3, -1}, {1, 1, 1, 1}, {20, 20, 20, 30, 50}),
                   3, false, true, {-1, -1}, 30, 1},
        CountsCase{"ThreeWithOneObtained", CountsJson({1, 0, 0, 0}, {2, 0, 0, 0}, {3, 3, 3, 2}, {2, 2, 2, 2}, {20, 20, 20, 30, 50}),
                   0, true, true, {1, 3}, 20, 2},
        CountsCase{"ThreeWithFiveObtained", CountsJson({0, 5, 0, 0}, {0, 0, 0, 0}, {3, 3, 3, 2}, {2, 0, 2, 2}, {20, 25, 20, 30, 50}),
                   1, false, false, {5, 3}, 25, 0},
        CountsCase{"NotYetKnown", std::nullopt, 0, false, false, {-1, -1}, -1, 0},
        CountsCase{"ARefusedReplyLeavesThemUnknown", std::string(R"({"error":1})"), 0, false, false, {-1, -1}, -1, 0},
        // A short reply: the relife and the extra slot's price are missing, so they are unknown.
        CountsCase{"ShortListsLeaveTheMissingUnknown", CountsJson({0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {2, 2, 2}, {20, 20, 20}),
                   3, false, false, {-1, -1}, -1, 0},
        CountsCase{"AnIndexBeyondEveryList", kCounts, 7, false, false, {-1, -1}, -1, 0}));

// The order is request, good reply, action, then a new reading of the counts. Acting before the
// reply would move tiles for a prop the server may refuse to spend.
TEST_F(Props, UsingAPropSpendsItOnTheServerFirstThenReadsTheCountsTwice) {
    GameMediator* mediator = Known();
    FlatBoard({5, 6, 7});
    PutBar({1, 2, 3});
    mediator->UserProp(0);
    ASSERT_EQ(net->Count("reducePropCount"), 1);
    EXPECT_EQ(net->sent.back().body, lang::json::Json::parse(R"({"index":0})"));
    EXPECT_EQ(BarTypes(), (std::vector<int>{1, 2, 3}));  // nothing acts before the server says so
    net->Answer("reducePropCount", 200, R"({"error":0})");
    EXPECT_TRUE(BarTypes().empty());
    net->Answer("getPropCount", 200, kCounts);
    world.Step(1);
    // Both events come without an index, unlike those after obtaining a prop, where the second
    // names it.
    EXPECT_EQ(counted, (std::vector<std::optional<int>>{std::nullopt, std::nullopt}));
}

TEST_F(Props, ObtainingForDiamondsSetsTheBalanceAndTheEventCarriesThePropAfterThePlainOne) {
    GameMediator* mediator = Known();
    auto remote = game::GameMgr::Instance()->RemoteData();
    // Any balance other than the one in the reply would do: the new value is taken from wxCoin,
    // not worked out from the price.
    remote->SetWxCoin(100);
    std::vector<bool> results;
    mediator->AddProp(1, GameMediator::DiamondCallback([&](bool ok, std::shared_ptr<game::DiamondReLifeReceiveData>) {
                          results.push_back(ok);
                      }));
    ASSERT_EQ(net->Count("diamondAddProp"), 1);
    EXPECT_EQ(net->sent.back().body, lang::json::Json::parse(R"({"type":1})"));
    net->Answer("diamondAddProp", 200, R"({"error":0,"wxCoin":80})");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(remote->WxCoin(), 80);
    net->Answer("getPropCount", 200, kCounts);
    world.Step(1);
    // The plain event comes first and the one naming prop 1 second; a listener that needs the
    // index has to wait for the second.
    EXPECT_EQ(counted, (std::vector<std::optional<int>>{std::nullopt, 1}));

    // Refused: the balance stays and nothing is read again.
    mediator->AddProp(1, GameMediator::DiamondCallback([&](bool ok, std::shared_ptr<game::DiamondReLifeReceiveData>) {
                          results.push_back(ok);
                      }));
    net->Answer("diamondAddProp", 200, R"({"error":4})");
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(remote->WxCoin(), 80);
    // One reading from Known and one after the purchase that went through; the refusal adds none.
    EXPECT_EQ(net->Count("getPropCount"), 2);
}

// One request at a time, whatever the prop and whether it is spent or bought: the second tap on
// the move-out, the clear and the purchase are all dropped while the first is out. They are not
// queued, so after the reply one move-out has taken the first three of six tiles.
TEST_F(Props, ASecondTapWhileTheFirstIsOutSendsNothing) {
    GameMediator* mediator = Known();
    FlatBoard({5, 6, 7});
    PutBar({1, 2, 3, 4, 5, 6});
    mediator->UserProp(0);
    mediator->UserProp(0);
    mediator->UserProp(1);
    mediator->AddProp(1, GameMediator::DiamondCallback());
    EXPECT_EQ(net->Count("reducePropCount"), 1);
    EXPECT_EQ(net->Count("diamondAddProp"), 0);
    net->Answer("reducePropCount", 200, R"({"error":0})");
    EXPECT_EQ(BarTypes(), (std::vector<int>{4, 5, 6}));
    world.RunFor(0.5);  // the bar settles
    // This request stays unanswered on purpose. The purchase further down gets through only
    // because the wait has run out.
    mediator->UserProp(0);
    EXPECT_EQ(net->Count("reducePropCount"), 2);
    // A reply that never comes lets go after its time.
    world.RunFor(GameMediator::kPropRequestSeconds + 0.5);
    mediator->AddProp(1, GameMediator::DiamondCallback());
    EXPECT_EQ(net->Count("diamondAddProp"), 1);
}

// The bar can change between request and reply, so the move-out has to look at it again when the
// reply comes. Here the triple has gone and nothing is left to move, though the server has already
// spent the prop.
TEST_F(Props, AMoveOutWhoseReplyFindsTooFewTilesIsSpentAndMovesNothing) {
    GameMediator* mediator = Known();
    FlatBoard({5, 6, 7});
    PutBar({4, 4, 4});
    mediator->UserProp(0);
    ASSERT_EQ(net->Count("reducePropCount"), 1);
    ASSERT_TRUE(mediator->CheckMatch());  // the triple clears while the request is out
    net->Answer("reducePropCount", 200, R"({"error":0})");
    for (const auto& stack : Board().specialArea) EXPECT_TRUE(stack->ItemDataList.empty());
    EXPECT_EQ(net->Count("getPropCount"), 2);  // spent all the same: the counts are read again
}

// ---- move-out

struct StackCase {
    const char* name;
    std::vector<int> before;  // tiles already on stacks 0, 1, 2
    // Chosen one slot after another, with the heights counted anew each time.
    std::vector<int> stackOf;  // where slots 0, 1, 2 go
    // Stacks stand 88 apart starting at x = 176, and each tile already on the stack lifts the next
    // by 11.
    std::vector<gui::Vector2> targets;
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class SideStacks : public Props, public testing::WithParamInterface<StackCase> {};

TEST_P(SideStacks, EachTileGoesToTheShortestStackTheLowestFirst) {
    const StackCase& c = GetParam();
    GameMediator* mediator = Known();
    FlatBoard({5, 6, 7});
    // Kinds 20 to 22 do not occur in the bar, so the tiles already on the stacks cannot be taken
    // for moved ones.
    for (int k = 0; k < 3; ++k) PutStack(k, std::vector<int>(static_cast<std::size_t>(c.before[k]), 20 + k));
    std::vector<std::shared_ptr<game::BlockItem>> covered;
    // The tops are noted before the move, since afterwards back() is a different tile.
    for (int k = 0; k < 3; ++k)
        covered.push_back(c.before[k] > 0 ? Board().specialArea[k]->ItemDataList.back()->Item : nullptr);
    PutBar({1, 2, 3, 4, 5, 6, 8});
    std::vector<std::shared_ptr<game::SelectedItemData>> moved;
    // The entries are held by pointer, as slots 0 to 2 belong to other tiles once the bar has
    // closed up. The same objects must turn up on the stacks, not copies of them.
    for (int s = 0; s < 3; ++s) moved.push_back(Board().selectedArea[s]);
    ASSERT_TRUE(mediator->MoveOut());
    EXPECT_EQ(BarTypes(), (std::vector<int>{4, 5, 6, 8}));
    for (int s = 0; s < 3; ++s) {
        const int k = c.stackOf[s];
        const auto& list = Board().specialArea[k]->ItemDataList;
        EXPECT_NE(std::find(list.begin(), list.end(), moved[s]), list.end()) << "slot " << s;
        EXPECT_EQ(moved[s]->TargetXY, c.targets[s]) << "slot " << s;
        EXPECT_EQ(std::any_cast<int>(moved[s]->Item->graphics->data()), k);
        EXPECT_EQ(moved[s]->Item->graphics->parent(), mediator->SpecialBox());
    }
    // An old top now covered turns grey and cannot be tapped.
    for (int k = 0; k < 3; ++k)
        if (covered[k] && std::count(c.stackOf.begin(), c.stackOf.end(), k) > 0) {
            EXPECT_FALSE(covered[k]->GetTouchable());
            EXPECT_EQ(covered[k]->GetColor().r, 0.5f);
        }
    world.RunFor(0.4);  // landed: each top can be tapped
    EXPECT_EQ(Board().specialAnimationCount, 0);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(moved[s]->Item->graphics->xy(), c.targets[s]);
    // In every case here each stack has at least one tile by now, so back() is valid.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Board().specialArea[k]->ItemDataList.back()->Item->GetTouchable());
}

// With heights 0, 1, 1 slot 0 goes to stack 0 at y = 0. All are then at 1, and the tie gives slot
// 1 to stack 0 again, at y = -11. With heights 2, 1, 1 slot 2 goes to stack 1, also at y = -11.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideStacks,
    testing::Values(StackCase{"Empty", {0, 0, 0}, {0, 1, 2}, {{176, 0}, {264, 0}, {352, 0}}},
                    StackCase{"OneOnTheFirst", {1, 0, 0}, {1, 2, 0}, {{264, 0}, {352, 0}, {176, -11}}},
                    StackCase{"OneOnTheOthers", {0, 1, 1}, {0, 0, 1}, {{176, 0}, {176, -11}, {264, -11}}}));

// The tapped icon tells the stack, not the tile. Even when the lower tile reports the tap, the top
// one, kind 21, goes to the bar, and the lower becomes the new top.
TEST_F(Props, AStackTapTakesTheTopWhicheverTileWasTappedAndNotOnAFullBar) {
    GameMediator* mediator = Known();
    FlatBoard({5, 6, 7});
    PutStack(0, {20, 21});
    auto lower = Board().specialArea[0]->ItemDataList.front()->Item;
    auto top = Board().specialArea[0]->ItemDataList.back()->Item;
    lower->Touchable(true);  // a covered tile that landed after it was covered
    gui::EventContext tap;
    tap.sender = lower->graphics;
    mediator->OnSpecialClick(&tap);
    EXPECT_EQ(BarTypes(), std::vector<int>{21});
    EXPECT_EQ(Board().specialArea[0]->ItemDataList.size(), 1u);
    EXPECT_FALSE(top->graphics->parent() == mediator->SpecialBox());
    EXPECT_TRUE(lower->GetTouchable());  // the new top
    world.RunFor(0.5);

    PutBar({1, 2, 3, 4, 5, 6, 8});  // a full bar
    tap.sender = lower->graphics;
    mediator->OnSpecialClick(&tap);
    // A refused tap must leave the stack as it was, with its top still touchable, or the tile
    // could not be taken later.
    EXPECT_EQ(Board().specialArea[0]->ItemDataList.size(), 1u);
    EXPECT_TRUE(lower->GetTouchable());
}

// ---- clear

struct ClearCase {
    const char* name;
    std::vector<int> board;  // flat, every tile pickable; the highest cell last
    std::vector<int> bar;
    std::vector<std::pair<int, int>> targets;
    int cleared;  // -1: refused
    std::vector<int> barAfter;
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class Clear : public Props, public testing::WithParamInterface<ClearCase> {};

// A clear fills up a triple from the bar and the board together and gathers it. The test asks
// through UserProp, so the check before the request, the server's reply and the clear itself are
// all passed through.
TEST_P(Clear, TheKindIsChosenAndAWholeTripleGathered) {
    const ClearCase& c = GetParam();
    GameMediator* mediator = Known();
    FlatBoard(c.board);
    Board().TargetGroupData = std::make_shared<game::TargetGroupData>();
    for (const auto& [type, count] : c.targets) {
        Board().TargetGroupData->AddType(type);
        Board().TargetGroupData->AddCount(count);
    }
    PutBar(c.bar);
    const int kind = c.cleared;
    // Guarded because a refused case has no kind; -1 must not be counted as one.
    const int before = kind >= 0 ? OnBoard(kind) : 0;
    const int barBefore = kind >= 0 ? static_cast<int>(std::count(c.bar.begin(), c.bar.end(), kind)) : 0;
    const int groups = Board().TargetGroupData->AllGroupCount;

    mediator->UserProp(1);
    ASSERT_EQ(net->Count("reducePropCount"), kind >= 0 ? 1 : 0) << "a clear that cannot be made keeps the prop";
    if (kind < 0) {
        EXPECT_FALSE(mediator->RandomClear(true));
        EXPECT_FALSE(mediator->RandomCleaning());
        EXPECT_EQ(BarTypes(), c.bar);
        return;
    }
    net->Answer("reducePropCount", 200, R"({"error":0})");
    EXPECT_TRUE(mediator->RandomCleaning());
    // The board gives what the bar lacks: with two 4s in the bar it gives one, with none it gives
    // three. The tiles leave the board at once, while the bar settles after the gathering.
    EXPECT_EQ(OnBoard(kind), before - (3 - barBefore));  // taken at the start
    world.RunFor(0.6);
    EXPECT_FALSE(mediator->RandomCleaning());
    EXPECT_EQ(BarTypes(), c.barAfter);
    EXPECT_EQ(Board().clearGroupCount, 1);
    EXPECT_EQ(net->Count("idiom/answer"), 0);  // a clear reports no triple
    // A negative index means the kind is no target, and the total of open triples must then stay
    // as it was. Clearing kind 5 with target 28 leaves five; clearing 28 itself takes one off.
    const bool target = Board().TargetGroupData->GetTypeIndex(kind) >= 0;
    EXPECT_EQ(Board().TargetGroupData->AllGroupCount, groups - (target ? 1 : 0));
}

// For bar {4, 4, 6} kind 4 lacks one tile, so the pair wins. In {4, 4, 6, 6} both are pairs and
// the 6s in slots 2 and 3 win. With an empty bar and target 28, the highest cell with another kind
// holds a 5. Two 28s in the bar with none on the board do not help, so three 5s go. With 27, 27,
// 28 on the board, kind 27 has only two, but the 28 completes the pair in the bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clear,
    testing::Values(
        ClearCase{"APairInTheBarBeatsASingle", {4, 6, 9, 9, 9, 6}, {4, 4, 6}, {{28, 5}}, 4, {6}},
        ClearCase{"OfTwoPairsTheHigherSlots", {4, 6, 9, 9, 9, 6}, {4, 4, 6, 6}, {{28, 5}}, 6, {4, 4}},
        ClearCase{"AnEmptyBarTakesTheHighestNonTargetTile", {28, 5, 5, 5, 28, 28}, {}, {{28, 5}}, 5, {}},
        ClearCase{"ABarOfTargetsOnlyIsLeftAlone", {5, 5, 5}, {28, 28}, {{28, 5}}, 5, {28, 28}},
        ClearCase{"AKindShortOutsideTheBarTakesItsPairInTheBar", {27, 27, 28}, {28, 28}, {{28, 1}, {27, 1}}, 28, {}},
        ClearCase{"FewerThanThreeAnywhereIsRefused", {28, 29, 29}, {28, 28}, {{28, 1}}, -1, {28, 28}},
        ClearCase{"TheLastTargetTriple", {28, 28, 28}, {}, {{28, 1}}, 28, {}}));

TEST_F(Props, TheLastTargetClearedByThePropEndsTheLevelOnTheNextFrame) {
    GameMediator* mediator = Known();
    FlatBoard({28, 28, 28});
    // Overwrites the counts of the target list that FlatBoard left in place and keeps its kinds,
    // so one triple is all that is still to clear.
    Board().TargetGroupData->TypeGroupCount = {1};
    Board().TargetGroupData->AllGroupCount = 1;
    ASSERT_TRUE(mediator->RandomClear(true));
    world.RunFor(0.6);
    EXPECT_TRUE(mediator->CheckGoalAccomplished());
    // A target triple cleared by the prop sends its icons to the target display, as one found by
    // the scan does.
    EXPECT_NE(std::find(raised.begin(), raised.end(), fw::FlyIcon), raised.end());
}

TEST_F(Props, ATileTakenFromUnderAnotherUncoversItsNeighbours) {
    // Cell (0, 0) holds kind 5 on layers 1 and 3; (0, 4) on layer 2 lies under its top; the third 5
    // lies alone in the highest cell.
    config->SetLayouts({boardtest::Layout({{0, 0, 1}, {0, 0, 3}, {0, 4, 2}, {20, 20, 1}, {20, 28, 1}, {20, 36, 1}}),
                        boardtest::Layout({{0, 0, 1}, {0, 0, 3}, {0, 4, 2}, {20, 20, 1}, {20, 28, 1}, {20, 36, 1}})});
    config->SetLevels({boardtest::Row(1, 2, {1}, 0), boardtest::Row(1, 2, {1}, 0)});
    GameMediator* mediator = Known();
    mediator->Reset();
    mediator->SetGameItem(2);
    // Reads the array anew on each call, so it gives null once the cell has been emptied.
    auto cell = [&](int row, int column) { return Board().blockArray[game::board::CellIndex(row, column)]; };
    // The kinds are set by hand after the board is built, so the choice of the clear does not hang
    // on what was dealt.
    cell(0, 0)->ItemList[0]->Type = 5;
    cell(0, 0)->ItemList[1]->Type = 5;
    cell(0, 4)->ItemList[0]->Type = 6;
    cell(20, 20)->ItemList[0]->Type = 6;
    cell(20, 28)->ItemList[0]->Type = 6;
    cell(20, 36)->ItemList[0]->Type = 5;
    Board().TargetGroupData = std::make_shared<game::TargetGroupData>();
    // Kind 28 lies nowhere on this board, so no tile counts as a target and the highest cell, (20,
    // 36), decides for kind 5.
    Board().TargetGroupData->AddType(28);
    Board().TargetGroupData->AddCount(5);
    auto under = cell(0, 4)->ItemList[0];
    ASSERT_FALSE(under->GetTouchable());
    ASSERT_TRUE(mediator->RandomClear(true));
    // Both tiles of the cell go, including the lower one, which could not have been tapped. With
    // layer 3 gone nothing higher lies near (0, 4), and its tile opens at once, before the
    // gathering ends.
    EXPECT_EQ(cell(0, 0), nullptr);
    EXPECT_EQ(OnBoard(5), 0);
    EXPECT_TRUE(under->GetTouchable());
    EXPECT_TRUE(Board().visibleDic.contains(game::board::CellIndex(0, 4)));
    world.RunFor(0.6);
    EXPECT_TRUE(BarTypes().empty());
}

// ---- relife and extra slot

struct ReLifeCase {
    const char* name;
    bool extra;
    // Seven kinds, or eight with the extra slot, and no two alike, so nothing clears while the
    // relife runs.
    std::vector<int> bar;
    std::vector<int> after;
};
void PrintTo(const ReLifeCase& c, std::ostream* os) { *os << c.name; }

class ReLifeOnTheBoard : public Props, public testing::WithParamInterface<ReLifeCase> {};

// The relife runs in three steps: a wait with the bar untouched, the first three tiles leaving for
// the stacks, and the end, which calls back once and drops the running flag.
TEST_P(ReLifeOnTheBoard, TheFirstThreeLeaveForTheStacksAndTheBoardIsFreedEvenWithoutItsEffect) {
    const ReLifeCase& c = GetParam();
    GameMediator* mediator = Known();
    FlatBoard({5, 6, 7});
    if (c.extra) {
        // The eighth slot has to be open before the bar is filled with eight tiles.
        auto unlock = std::make_shared<game::UnlockExtraGridReceiveData>();
        unlock->unlock = 1;
        mediator->OnUnlockGridState(unlock);
    }
    PutBar(c.bar);
    int completed = 0;
    mediator->ReLife(lang::Action([&completed] { ++completed; }));
    EXPECT_TRUE(mediator->ReLifeRunning());
    // The tiles are still in the bar at 0.7 s and gone at 0.9 s, so the move lies between the two.
    world.RunFor(0.7);
    EXPECT_EQ(BarTypes(), c.bar);
    world.RunFor(0.2);
    EXPECT_EQ(BarTypes(), c.after);
    // Here the effect has no rig to end with; the relife ends by its time-out all the same.
    world.RunFor(GameMediator::kReLifeEndTimeoutSeconds - 0.2);
    EXPECT_EQ(completed, 0);
    world.RunFor(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(mediator->ReLifeRunning());
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(Board().specialArea[k]->ItemDataList.size(), 1u);
        // The effect is let go from the entry at the end, although it never finished by itself.
        EXPECT_EQ(Board().specialArea[k]->ItemDataList[0]->RelifeEffect, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReLifeOnTheBoard,
                         testing::Values(ReLifeCase{"SevenLeaveFour", false, {1, 2, 3, 4, 5, 6, 8}, {4, 5, 6, 8}},
                                         ReLifeCase{"EightLeaveFive", true, {1, 2, 3, 4, 5, 6, 8, 9}, {4, 5, 6, 8, 9}}));

TEST_F(Props, AFullBarOffersNoRelifeWithoutTheCounts) {
    GameMediator* mediator = Mediator();
    FlatBoard({5, 6, 7});
    EXPECT_FALSE(mediator->CanReLife());
    // Read's result is dereferenced without a check, so the text has to be valid; the record is
    // copied into a shared pointer of its own.
    auto reply = [](const std::string& json) {
        return std::make_shared<game::PropReceiveData>(*lang::json::Read<game::PropReceiveData>(json));
    };
    // Two obtained of two allowed refuses the relife. Below, nine obtained pass because the limit
    // is -1. In both replies no videos are left, so that number does not decide it.
    mediator->OnPropUpdate(reply(CountsJson({0, 0, 0, 2}, {0, 0, 0, 0}, {3, 3, 3, 2}, {2, 2, 2, 0}, {20, 20, 20, 30, 50})));
    EXPECT_FALSE(mediator->CanReLife());
    mediator->OnPropUpdate(reply(CountsJson({0, 0, 0, 9}, {0, 0, 0, 0}, {3, 3, 3, -1}, {2, 2, 2, 0}, {20, 20, 20, 30, 50})));
    EXPECT_TRUE(mediator->CanReLife());
}

// A diamond relife whose request got no answer: the counts tell whether it was bought.
TEST_F(Props, AnUnansweredDiamondRelifeGoesOnOnlyWhenTheCountsShowItBought) {
    struct Case {
        const char* name;
        // The rounds share one mediator: the first raises the number from 0 to 1, the second reads
        // back 0, which shows no new relife.
        int obtainedAfter;  // relifes obtained, as the counts read back say
        std::vector<bool> heard;
    };
    GameMediator* mediator = Known();
    for (const Case& c : {Case{"bought", 1, {true}}, Case{"not bought", 0, {}}}) {
        SCOPED_TRACE(c.name);
        // Emptied for each round, so the counts of requests below belong to this round alone.
        net->sent.clear();
        std::vector<bool> heard;
        mediator->ReLife(GameMediator::ReLifeCallback([&heard](bool ok) { heard.push_back(ok); }));
        ASSERT_EQ(net->Count("diamondAddProp"), 1);
        // A status of 417 with an empty body plays the request that got no answer. The relife may
        // have been paid for, so the callback waits for the counts instead of reporting a failure.
        net->Answer("diamondAddProp", 417, "");
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(net->Count("mainCashDrawPage"), 1);  // the balance is read back
        net->Answer("getPropCount", 200,
                    CountsJson({0, 0, 0, c.obtainedAfter}, {1, 1, 1, 0}, {3, 3, 3, 2}, {2, 2, 2, 2}, {20, 20, 20, 30, 50}));
        // When the counts show no purchase the callback stays silent; it does not hear false.
        // Whoever waits for it cannot take silence for a refusal.
        EXPECT_EQ(heard, c.heard);
        // The block on further prop requests must be lifted in both outcomes, or the props would
        // stay shut after a lost reply.
        EXPECT_FALSE(mediator->PropBusy());
    }
}

TEST_F(Props, TheExtraSlotLastsForItsBoardAndComesBackWithIt) {
    GameMediator* mediator = Known();
    mediator->StartGame(3, false);
    auto unlock = std::make_shared<game::UnlockExtraGridReceiveData>();
    unlock->unlock = 1;
    mediator->OnUnlockGridState(unlock);
    EXPECT_EQ(mediator->GetMapSetting().currentAreaLength, 8);
    // Saved with the board...
    const std::string saved = lang::json::Write(Board());
    EXPECT_EQ(lang::json::Read<game::RuntimeGameData>(saved)->ExtraGridState, 1);
    // ...so after a restart of the app, which forgets the account's state, the resumed board has it.
    auto remote = game::GameMgr::Instance()->RemoteData();
    // Both places are set back, the account's state and the usable length, so the eight found
    // after StartGame can come from nothing but the saved board.
    remote->ExtraGridState = 0;
    mediator->GetMapSetting().currentAreaLength = 7;
    mediator->StartGame(3, false);
    EXPECT_EQ(mediator->GetMapSetting().currentAreaLength, 8);
    EXPECT_EQ(remote->ExtraGridState, 1);
    // A new board of the level gives seven again, and asks the server to start the counts again.
    const int resets = net->Count("resetPropCount");
    mediator->ResetGame();
    EXPECT_EQ(mediator->GetMapSetting().currentAreaLength, 7);
    EXPECT_EQ(remote->ExtraGridState, 0);
    EXPECT_EQ(Board().ExtraGridState, 0);
    EXPECT_EQ(net->Count("resetPropCount"), resets + 1);
    // A refused reply changes nothing.
    unlock->error = 4;
    mediator->OnUnlockGridState(unlock);
    EXPECT_EQ(mediator->GetMapSetting().currentAreaLength, 7);
}

// Two different guards are tried: the second call is dropped because a request is out, the third
// because the slot is already open. Neither may reach the server, since each request could cost
// diamonds again.
TEST_F(Props, TheExtraSlotIsNotBoughtTwice) {
    GameMediator* mediator = Known();
    mediator->StartGame(3, false);
    int answers = 0;
    GameMediator::UnlockCallback count([&answers](bool, std::shared_ptr<game::UnlockExtraGridReceiveData>) { ++answers; });
    mediator->RequestUnlockExtraGrid(count);
    mediator->RequestUnlockExtraGrid(count);  // while the first is out
    ASSERT_EQ(net->Count("unlockExtraGrid"), 1);
    net->Answer("unlockExtraGrid", 200, R"({"error":0,"wxCoin":10,"unlock":1})");
    // The dropped call gets no answer of its own, so its callback is not heard; the single reply
    // counts once.
    EXPECT_EQ(answers, 1);
    // As with the props, the balance is taken from the wxCoin of the reply.
    EXPECT_EQ(game::GameMgr::Instance()->RemoteData()->WxCoin(), 10);
    mediator->RequestUnlockExtraGrid(count);  // open already
    EXPECT_EQ(net->Count("unlockExtraGrid"), 1);
}

}  // namespace
