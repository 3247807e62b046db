// The level's end: the pass animation, the pass request with its guard and its retry, the window
// chain over the pass reply's lists on the popup queue, the pass window, the difficulty tip and the
// game-over window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "gameplay/GameOverChain.h"
#include "gameplay/PassLevelSettlement.h"
#include "gameplay/WinGameOverFail.h"
#include "gameplay/WinPassLevel.h"
#include "gameplay/WinTipForDifficulty.h"
#include "platform/engine/Time.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/cash/WinCashMain.h"
#include "rewards/redbag/WinAppleRed.h"
#include "rewards/reward/WinGetReward.h"
#include "shell/ui/windows/RecordArg.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/PLRule.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/PassLevelReceiveData.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "shell/ui/windows/WinTip.h"
#include "shell/util/ViewUtil.h"
#include "tests/game/gameplay/BoardFixture.h"
#include "tests/support/WindowModule.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/A_Common/vw_winTip.h"
#include "views/GameFail/vw_GameFailBtn1.h"
#include "views/GameFail/vw_WinGameOverFail.h"
#include "views/GameFail/vw_WinGameOverFailContent.h"
#include "views/Tips/vw_WinTipForDifficulty.h"

namespace {

using game::GameMgr;
using game::WinGameOverFail;
using game::WinGetReward;
using game::WinPassLevel;
using game::WinTip;
using game::WinTipForDifficulty;

// The unit of the timing tolerances below. 1/64 has an exact binary form, so 3 * kFrame is exactly
// 0.046875 s.
constexpr double kFrame = 1.0 / 64.0;

// The fixture of the tests here: a small flat board at level 2 with a window manager attached.
// Most chain tests go through PassWith() to get a reply and then through When() to time what the
// reply sets off.
class Settlement : public boardtest::BoardFixture {
protected:
    // Level 2 is the baseline the tests compare with: a good reply moves the account to 3, a
    // failed one leaves it at 2.
    Settlement() {
        game::ViewUtil::Init();
        manager->AddPackage("A_Common");
        FlatBoard({1, 2, 3});
        GameMgr::Instance()->RemoteData()->SetLevel(2);
    }

    game::PassLevelSettlement* Settle() { return Mediator()->Settlement(); }
    double Now() const { return engine::Time::timeAsDouble(); }

    // Steps until done() or maxSeconds; the time it held, or -1.
    double When(const std::function<bool()>& done, double maxSeconds = 5) {
        // -1 cannot be mistaken for a moment of the run, so callers test the result with "greater
        // than 0" and need no separate flag.
        if (!world.RunUntil(done, maxSeconds)) return -1;
        return Now();
    }
    template <class T>
    bool Open() const {
        return manager->IsOpen<T>();
    }
    // A pass request answered with a good reply of these lists and parameters, as level 3.
    void PassWith(const std::string& lists) {
        // The request goes out first, so that there is one to answer. The count must be exactly 1,
        // so a test that passes twice has to clear net->sent in between. A failed ASSERT here
        // leaves this helper but not the calling test.
        Settle()->OnPassLevelSuccess();
        ASSERT_EQ(net->Count("idiom/passLevel"), 1);
        // The lists are pasted in as raw members after a comma: they need at least one member and
        // no outer braces, or the body is not valid JSON.
        net->Answer("idiom/passLevel", 200, R"({"error":0,"level":3,)" + lists + "}");
    }
    int LinesWith(const std::string& text) const { return world.log.Count(text); }

    // Must stay declared before manager, which is initialised from it; members are built in order
    // of declaration. Both are ready when the constructor's body adds the package.
    testsupport::WindowModule windows{world};
    game::PaneManager* manager = windows.manager;
};

// ---- the pass animation

TEST_F(Settlement, TheAnimationClearsOnePieceAFrameAndSendsThePassOnlyAfterTheLastEffect) {
    // 40 cells (a flat board of 42 less two), 2 slots, one side stack of 3 tiles: 45 pieces.
    FlatBoard(std::vector<int>(42, 5));
    for (int i : {40, 41}) {
        auto& cell = Board().blockArray[static_cast<std::size_t>(FlatCell(i))];
        // Recycled while the cell still holds its block; after the next line the pointer is gone.
        Mediator()->RecycleRuntimeBlockData(cell);
        cell = nullptr;
    }
    PutBar({7, 8});
    // A reference into the live board, so the check for an empty stack at the end sees what the
    // animation did to it.
    auto& stack = Board().specialArea[1]->ItemDataList;
    for (int j = 0; j < 3; ++j) {
        auto entry = std::make_shared<game::SelectedItemData>();
        entry->Item = std::make_shared<game::BlockItem>();
        entry->Item->Type = 9;
        entry->Index = 1;
        stack.push_back(entry);
    }
    // Counts what is still there in the three areas. A cell or slot counts until its pointer is
    // null, a stack entry until it is removed or has lost its Item: 40 + 2 + 3 = 45 at the start.
    auto pieces = [this] {
        int n = 0;
        for (const auto& cell : Board().blockArray) n += cell ? 1 : 0;
        for (const auto& slot : Board().selectedArea) n += slot ? 1 : 0;
        for (const auto& s : Board().specialArea)
            for (const auto& entry : s->ItemDataList) n += entry && entry->Item ? 1 : 0;
        return n;
    };
    ASSERT_EQ(pieces(), 45);

    std::vector<int> clearedAt;  // the frame of each piece cleared
    std::vector<gui::Vector2> stackEffects;
    int left = pieces();
    double lastCleared = -1;
    Mediator()->StartPassLevelAnimation();
    // A second animation running beside the first would break the checks below: two pieces gone in
    // one frame, or a second OnPassLevelSuccess line in the log.
    Mediator()->StartPassLevelAnimation();  // one animation at a time
    // The first round takes no step, so a piece cleared by the starting call itself is booked
    // under the current frame. The limit of 100 lets a stuck animation fail at the size check
    // instead of looping on.
    for (int frames = 0; left > 0 && frames < 100; ++frames) {
        if (frames > 0) world.Step(1);
        const int now = pieces();
        // Two pieces lost in one frame push the same frame number twice, and a frame without a
        // loss leaves a gap; the comparison of neighbours below catches both.
        for (int k = now; k < left; ++k) clearedAt.push_back(engine::Time::frameCount());
        if (now < left) lastCleared = Now();
        left = now;
        EXPECT_EQ(net->Count("idiom/passLevel"), 0);
    }
    ASSERT_EQ(clearedAt.size(), 45u);
    for (std::size_t k = 1; k < clearedAt.size(); ++k) EXPECT_EQ(clearedAt[k], clearedAt[k - 1] + 1) << k;
    // Read before the clock moves on, while the effects of the side stack are still children of
    // the box. Children of other types give null from As() and are passed over. The three expected
    // places share x = 264 and go up by 11 for each tile.
    for (int i = 0; i < Mediator()->SpecialBox()->numChildren(); ++i)
        if (auto* effect = Mediator()->SpecialBox()->GetChildAt(i)->As<game::ui::vw_effectContainer>())
            stackEffects.push_back(effect->xy());
    EXPECT_EQ(stackEffects, (std::vector<gui::Vector2>{{88 + 176, 0}, {88 + 176, -11}, {88 + 176, -22}}));

    // The request follows the last effect (0.5 s), not the last piece.
    const double sent = When([this] { return net->Count("idiom/passLevel") == 1; });
    ASSERT_GT(sent, 0);
    EXPECT_GE(sent - lastCleared, 0.5);
    EXPECT_TRUE(stack.empty());
    // Effects may remain as children after use, so what counts is that none of them is still
    // visible once the request has gone out.
    for (gui::GComponent* box : {Mediator()->MainBox(), Mediator()->SelectedBox(), Mediator()->SpecialBox()})
        for (int i = 0; i < box->numChildren(); ++i) {
            auto* effect = box->GetChildAt(i)->As<game::ui::vw_effectContainer>();
            EXPECT_TRUE(!effect || !effect->visible());
        }
    EXPECT_EQ(LinesWith("OnPassLevelSuccess"), 1);
}

TEST_F(Settlement, TheAnimationWaitsForTargetIconsInFlight) {
    Mediator()->FlyIcon(28, 0, {0, 0});  // three icons on their way
    Mediator()->StartPassLevelAnimation();
    // At one piece a frame, five frames are enough to empty the fixture's board of three cells, so
    // a first cell still in place shows that the clearing has not begun.
    world.Step(5);
    EXPECT_NE(Board().blockArray[static_cast<std::size_t>(FlatCell(0))], nullptr);
}

// ---- the pass request

TEST_F(Settlement, ASecondSuccessWithinOneSecondSendsNothingAndOneLaterSendsAgain) {
    Settle()->OnPassLevelSuccess();
    world.RunFor(0.5);
    Settle()->OnPassLevelSuccess();
    EXPECT_EQ(net->Count("idiom/passLevel"), 1);
    // The line is logged by the refused call too: it counts the calls, while net->Count counts the
    // requests.
    EXPECT_EQ(LinesWith("OnPassLevelSuccess"), 2);
    // Now 1.1 s after the first call but 0.6 s after the refused one. The request that follows
    // shows that the second is measured from the last call that sent, and that a refused call does
    // not extend it.
    world.RunFor(0.6);
    Settle()->OnPassLevelSuccess();
    EXPECT_EQ(net->Count("idiom/passLevel"), 2);
    EXPECT_TRUE(net->sent.back().encrypted);
    EXPECT_EQ(net->sent.back().body, lang::json::Json::object());
}

TEST_F(Settlement, AGoodReplySetsTheLevelReportsThePassAndStartsTheChain) {
    PassWith(R"("gameWinList":[501],"overWinList":[])");
    EXPECT_EQ(GameMgr::Instance()->RemoteData()->level, 3);
    // The reported text carries 3, the level of the reply, not the 2 the account had before.
    EXPECT_TRUE(world.log.Contains(R"(Report Event : core_events_cy, Value : {"activity_ststus":"通关3"})"));
    EXPECT_TRUE(world.log.Contains("AutoAdMgr::StartInterAdLoop"));
    EXPECT_GT(When([this] { return Open<WinPassLevel>(); }), 0);
}

// A failed request is retried: the server's level says whether the pass reached it.
struct RetryCase {
    // The name becomes part of the printed case; the two counts at the end are totals over the
    // whole test, the first request included.
    const char* name;
    int status;          // of the failed pass request
    int serverLevel;     // the level the server then names
    int passesSent;      // in all
    int levelRequests;   // "idiom/levelinfo" in all
};
// Lets GoogleTest print the case by its name instead of as raw bytes.
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class Retry : public Settlement, public testing::WithParamInterface<RetryCase> {};

TEST_P(Retry, AFailedPassIsAskedAgainAndNeverShownAsLost) {
    const RetryCase& c = GetParam();
    Settle()->OnPassLevelSuccess();
    // Two sorts of failure: a status other than 200 with an empty body, and a status of 200 whose
    // body carries a non-zero error.
    net->Answer("idiom/passLevel", c.status, c.status == 200 ? R"({"error":7})" : "");
    world.RunFor(0.5);
    EXPECT_FALSE(Open<WinGameOverFail>());
    // The searched text is the tail of the event a lost level reports, so a failed request must
    // not be booked as a defeat.
    EXPECT_FALSE(world.log.Contains("失败\"}"));
    EXPECT_EQ(GameMgr::Instance()->RemoteData()->level, 2);
    EXPECT_EQ(net->Count("idiom/levelinfo"), 0);
    // 0.5 + 1.6 = 2.1 s since the failure, just past the wait of 2 s; at 0.5 s the level had not
    // been asked for yet.
    world.RunFor(1.6);  // 2 s after the failure
    ASSERT_EQ(net->Count("idiom/levelinfo"), 1);
    net->Answer("idiom/levelinfo", 200, R"({"error":0,"level":)" + std::to_string(c.serverLevel) + "}");
    world.Step(2);
    // The server's level decides. If it still names 2, the pass did not arrive and is sent again:
    // 2 passes, 1 level request. If it names 3, the pass counted: still 1 pass, and a second level
    // request leads on to the next level.
    EXPECT_EQ(net->Count("idiom/passLevel"), c.passesSent);
    EXPECT_EQ(net->Count("idiom/levelinfo"), c.levelRequests);
    EXPECT_FALSE(Open<WinGameOverFail>());
}

INSTANTIATE_TEST_SUITE_P(Cases, Retry,
                         testing::Values(RetryCase{"TransportFailureResendsThePass", 417, 2, 2, 1},
                                         RetryCase{"BadStatusResendsThePass", 500, 2, 2, 1},
                                         RetryCase{"ServerErrorResendsThePass", 200, 2, 2, 1},
                                         // The server took the pass before the reply was lost: on
                                         // to its level, without a second pass.
                                         RetryCase{"TimeOutAfterTheServerTookIt", 417, 3, 1, 2}));

TEST_F(Settlement, ARetryWhoseLevelRequestFailsWaitsAndAsksAgainThenTheChainRuns) {
    Settle()->OnPassLevelSuccess();
    net->Answer("idiom/passLevel", 417, "");
    world.RunFor(2.1);
    net->Answer("idiom/levelinfo", 417, "");
    // The failed level request starts a wait of its own; after another 2.1 s there are two level
    // requests and still the one pass.
    world.RunFor(2.1);
    ASSERT_EQ(net->Count("idiom/levelinfo"), 2);
    net->Answer("idiom/levelinfo", 200, R"({"error":0,"level":2})");
    ASSERT_EQ(net->Count("idiom/passLevel"), 2);
    // This reply has no overWinList and no winParamMap; the chain runs without them.
    net->Answer("idiom/passLevel", 200, R"({"error":0,"level":3,"gameWinList":[501]})");
    EXPECT_EQ(GameMgr::Instance()->RemoteData()->level, 3);
    EXPECT_GT(When([this] { return Open<WinPassLevel>(); }), 0);
    EXPECT_FALSE(Settle()->Retrying());
}

// ---- the chain

TEST_F(Settlement, PassWindowThenCreditFollowTheQueueTimeline) {
    PassWith(R"("gameWinList":[501],"overWinList":[2],"winParamMap":{"2":{"noVideoMoney":50}})");
    const double reply = Now();
    const double shown = When([this] { return Open<WinPassLevel>(); });
    // The queue's check 0.2 s after the reply; the window shows once its package has loaded.
    EXPECT_GE(shown - reply, 0.2);
    // The upper bound leaves three frames for loading the package: 0.2 + 0.046875 s.
    EXPECT_LE(shown - reply, 0.2 + 3 * kFrame);
    const double closed = When([this] { return !Open<WinPassLevel>(); }, 3);
    ASSERT_GT(closed, 0);
    EXPECT_LE(closed - shown, 1.5 + kFrame);
    // Its close asks for the next level.
    EXPECT_EQ(net->Count("idiom/levelinfo"), 1);
    // Read after the pass window has closed and before the credit is due, so the difference below
    // comes from the out-list's entry alone.
    const int moneyBefore = GameMgr::Instance()->RemoteData()->Money();
    const double credited = When([this] { return Open<WinGetReward>(); }, 3);
    // 0.2 s until the in-list is found empty, 0.5 s to the out-chain's queueing, 0.2 s to its show.
    EXPECT_NEAR(credited - closed, 0.9, 3 * kFrame);
    // The 50 of noVideoMoney is already on the account when the reward window is found open; the
    // test does not have to claim it.
    EXPECT_EQ(GameMgr::Instance()->RemoteData()->Money(), moneyBefore + 50);
    EXPECT_EQ(net->Count("idiom/levelinfo"), 1);  // the pass window asked already
    EXPECT_EQ(net->Count("mainCashDrawPage"), 1);
}

TEST_F(Settlement, KindsThreeAndFourAreUsedUpSilentlyTwoTenthsApart) {
    PassWith(R"("gameWinList":[3,4,501])");
    const double reply = Now();
    const double shown = When([this] { return Open<WinPassLevel>(); });
    // One check of 0.2 s for each of the three entries: 3 at 0.2, 4 at 0.4, and 501 shows at 0.6.
    EXPECT_NEAR(shown - reply, 0.6, 3 * kFrame);
    auto observed = data->GetObserverData<game::PassLevelNetReceiveData>("idiom/passLevel");
    ASSERT_TRUE(observed);
    // The queue takes its entries out of the stored reply itself, so an observer of the reply sees
    // the list shrink to nothing.
    EXPECT_TRUE(observed->gameWinList.empty());
    EXPECT_FALSE(world.log.Contains("没有该窗口"));
}

// A kind and the tip it leads to. The text ends in a name for some kinds and in the bare number
// for others, as with 12.
struct FallbackCase {
    int kind;
    const char* tip;
};
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.kind; }

class Fallback : public Settlement, public testing::WithParamInterface<FallbackCase> {};

TEST_P(Fallback, AKindWithoutWindowShowsTheTipAndTheChainWaitsForItsClose) {
    PassWith(R"("gameWinList":[)" + std::to_string(GetParam().kind) + ",501]");
    auto* tip = windows.OpenWindow<WinTip>();
    ASSERT_NE(tip, nullptr);
    auto* view = tip->Component<game::ui::vw_winTip>();
    ASSERT_TRUE(view && view->tmp && view->tmp->t_value);
    EXPECT_EQ(view->tmp->t_value->text(), GetParam().tip);
    // One second is five of the queue's checks of 0.2 s, so the 501 behind the tip is held back by
    // the open tip and not by a lack of time.
    world.RunFor(1);
    EXPECT_FALSE(Open<WinPassLevel>());
    tip->Close();
    EXPECT_GT(When([this] { return Open<WinPassLevel>(); }), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Fallback,
                         testing::Values(FallbackCase{5, "没有该窗口: GAMEWINNER"}, FallbackCase{7, "没有该窗口: FIRSTGET"},
                                         FallbackCase{999, "没有该窗口: OTHER"}, FallbackCase{12, "没有该窗口: 12"}));

TEST_F(Settlement, TheDifficultyTipShowsThePropAndRelifeCounts) {
    PassWith(R"("gameWinList":[8,8,8,8,501],"winParamMap":{"8":{"degree":[3,1,1,2]}})");
    auto* tip = windows.OpenWindow<WinTipForDifficulty>();
    ASSERT_NE(tip, nullptr);
    auto* view = tip->GetView();
    // Of the four numbers the first goes to the prop text and the last to the relife text:
    // [3,1,1,2] gives 3 and 2.
    EXPECT_EQ(view->TextProp->text(), "3次");
    EXPECT_EQ(view->TextReLife->text(), "2次");
    // Its button closes it; the next entries read the same parameters in other forms.
    auto observed = data->GetObserverData<game::PassLevelNetReceiveData>("idiom/passLevel");
    // Writes the new value into the stored reply before the click, because the next entry of kind
    // 8 reads it when its turn comes. The 0.3 s covers one check of the queue. The list holds four
    // 8s: one for the first window and one for each of the three calls.
    auto next = [&](lang::json::Json degree) {
        observed->winParamMap[8]["degree"] = std::move(degree);
        view->ButtonOK->FireClick();
        world.RunFor(0.3);
    };
    next("[4,0,0,5]");  // the text of an array
    ASSERT_TRUE(Open<WinTipForDifficulty>());
    EXPECT_EQ(view->TextProp->text(), "4次");
    EXPECT_EQ(view->TextReLife->text(), "5次");
    // The window still opens for an array of the wrong length, but its texts keep the 4 and 5 of
    // the entry before; a 1 would mean the array had been used.
    next(lang::json::Json::array({1, 2, 3, 4, 5}));  // not four: the texts stay
    ASSERT_TRUE(Open<WinTipForDifficulty>());
    EXPECT_EQ(view->TextProp->text(), "4次");
    next("no array");  // unreadable: an error, nothing shown, the chain goes on
    EXPECT_FALSE(Open<WinTipForDifficulty>());
    EXPECT_GT(When([this] { return Open<WinPassLevel>(); }), 0);
    EXPECT_TRUE(world.log.Contains("degree is no JSON text"));
}

// Kinds 2, 11 and 502 read their parameters: a missing entry, key or number skips the window.
struct ParamCase {
    // The warning is a part of a log line. Cases with nothing to warn about name a line that a
    // pass logs anyway. The last field is the money added, where 0 means that the entry opened no
    // reward window.
    const char* name;
    int kind;
    const char* params;  // winParamMap
    const char* warning;
    int credited;
};
void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.name; }

class Params : public Settlement, public testing::WithParamInterface<ParamCase> {};

TEST_P(Params, AnEntryThatCannotBeReadSkipsItsWindow) {
    const ParamCase& c = GetParam();
    const int before = GameMgr::Instance()->RemoteData()->Money();
    PassWith(R"("gameWinList":[)" + std::to_string(c.kind) + R"(,501],"winParamMap":)" + c.params);
    // Waits for either window, since the reward comes first when there is a credit and the pass
    // window when the entry is skipped.
    EXPECT_GT(When([this] { return Open<WinPassLevel>() || Open<WinGetReward>(); }), 0);
    EXPECT_TRUE(world.log.Contains(c.warning)) << c.warning;
    EXPECT_EQ(GameMgr::Instance()->RemoteData()->Money(), before + c.credited);
    // After a credit the 501 is still waiting behind the open reward window, so the pass window is
    // open exactly when nothing was credited.
    EXPECT_EQ(Open<WinPassLevel>(), c.credited == 0);
}

// A number written as text counts: "30" credits 30, while "lots" is refused. Kind 11 is skipped
// for a missing wxCoin although its redCoin is there, and kind 502 looks for its own entry and
// does not fall back on that of 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, Params,
    testing::Values(
        ParamCase{"CreditWithoutEntry", 2, "{}", "winParamMap没有2的参数,跳过该窗口", 0},
        ParamCase{"CreditWithoutKey", 2, R"({"2":{"money":5}})", "winParamMap中2的noVideoMoney缺失或不是数字", 0},
        ParamCase{"CreditNotANumber", 2, R"({"2":{"noVideoMoney":"lots"}})", "中2的noVideoMoney缺失或不是数字", 0},
        ParamCase{"CreditAsText", 2, R"({"2":{"noVideoMoney":"30"}})", "OnPassLevelSuccess", 30},
        ParamCase{"AppleWithoutWxCoin", 11, R"({"11":{"redCoin":5}})", "winParamMap中11的wxCoin缺失", 0},
        ParamCase{"LevelAppleWithoutEntry", 502, R"({"11":{"redCoin":5}})", "winParamMap没有502的参数", 0},
        // A video that cannot play here: the chain goes on.
        ParamCase{"VideoWithoutSlots", 500, "{}", "OnPassLevelSuccess", 0}));

// The level red packets open with the entry's amounts and are claimed before the pass window follows.
TEST_F(Settlement, TheLevelRedPacketsShowTheirEntrysAmounts) {
    struct Case {
        int kind;
        const char* params;
        int redCoin, wxCoin;
    };
    // Kind 502 takes its redCoin from the text "7" and shows a wxCoin of 0 although its entry says
    // 9; kind 11 passes on both amounts.
    for (const Case& c : std::vector<Case>{{11, R"({"11":{"redCoin":5,"wxCoin":2}})", 5, 2},
                                           {502, R"({"502":{"redCoin":"7","wxCoin":9}})", 7, 0}}) {
        SCOPED_TRACE(c.kind);
        auto remote = GameMgr::Instance()->RemoteData();
        // Taken anew in each round, because the first round's claim has already raised both
        // balances.
        const int money = remote->Money(), diamonds = remote->WxCoin();
        PassWith(R"("gameWinList":[)" + std::to_string(c.kind) + R"(,501],"winParamMap":)" + c.params);
        ASSERT_GT(When([this] { return Open<game::WinAppleRed>(); }), 0);
        auto data = game::RecordArg<game::WinAppleRedData>(manager->GetUI<game::WinAppleRed>()->Data());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->state, 0);
        EXPECT_EQ(data->redCoin, c.redCoin);
        EXPECT_EQ(data->wxCoin, c.wxCoin);
        // The claim is what pays: redCoin goes to Money() and wxCoin to WxCoin(). It also lets the
        // chain go on to the 501.
        manager->GetUI<game::WinAppleRed>()->NormalGet();
        EXPECT_EQ(remote->Money(), money + c.redCoin);
        EXPECT_EQ(remote->WxCoin(), diamonds + c.wxCoin);
        ASSERT_GT(When([this] { return Open<WinPassLevel>(); }), 0);
        manager->CloseAll();
        world.RunFor(1.2);  // past the pass request's guard
        // PassWith() expects exactly one pass request, so the one of this round must be gone
        // before the next begins.
        net->sent.clear();
    }
}

// The cash entry of the chain opens the cash window.
TEST_F(Settlement, TheCashEntryOpensTheCashWindow) {
    // The empty winParamMap is enough here: unlike kinds 2, 11 and 502, kind 1 opens without an
    // entry of its own.
    PassWith(R"("gameWinList":[1,501],"winParamMap":{})");
    EXPECT_GT(When([this] { return Open<game::WinCashMain>(); }), 0);
}

TEST_F(Settlement, AReplyWithoutThePassWindowStillEndsInTheNextLevel) {
    PassWith(R"("gameWinList":[],"overWinList":[])");
    // The in-game window is let go at once; once the lists are spent the next level is asked for.
    const double reply = Now();
    const double asked = When([this] { return net->Count("idiom/levelinfo") == 1; });
    // 0.2 s until the in-list is found empty and 0.5 s to the out-list, which is empty as well:
    // 0.7 s in total.
    EXPECT_NEAR(asked - reply, 0.7, 2 * kFrame);
    EXPECT_TRUE(world.log.Contains("过关回复没有过关窗口,直接进入下一关"));
    // Two more seconds, so that a second request from another path would have time to show up.
    world.RunFor(2);
    EXPECT_EQ(net->Count("idiom/levelinfo"), 1);
}

TEST_F(Settlement, ACreditWithoutThePassWindowAsksForTheNextLevelAfterIt) {
    PassWith(R"("gameWinList":[3],"overWinList":[2],"winParamMap":{"2":{"noVideoMoney":10}})");
    auto* reward = windows.OpenWindow<WinGetReward>();
    ASSERT_NE(reward, nullptr);
    // While the reward window is open the next level is not asked for; its close sets that off, as
    // no pass window has done it before.
    EXPECT_EQ(net->Count("idiom/levelinfo"), 0);
    reward->Close();
    EXPECT_GT(When([this] { return net->Count("idiom/levelinfo") == 1; }), 0);
}

// ---- the pass window

TEST_F(Settlement, ThePassWindowClosesAtItsEffectsEndAndAsksForTheNextLevelOnce) {
    // Shown directly, without a reply or a queue, so the times below are those of the window
    // alone.
    manager->Show<WinPassLevel>();
    const double shown = When([this] { return Open<WinPassLevel>(); });
    const double closed = When([this] { return !Open<WinPassLevel>(); }, 3);
    ASSERT_GT(closed, 0);
    // The effect's 1.2 s (and its loading), before the 1.5-s timer, which then finds it closed.
    EXPECT_LT(closed - shown, 1.5);
    EXPECT_GE(closed - shown, 1.2);
    // At least 2.2 s after the showing, so the 1.5-s timer has run out too. If it closed the
    // window a second time, the count below would be 2.
    world.RunFor(1);
    EXPECT_EQ(net->Count("idiom/levelinfo"), 1);
}

// One setting of the tgcp switch with a level, and whether the pass window then brings an
// interstitial.
struct InterstitialCase {
    int tgcp;
    int level;  // the account's, after the pass
    bool shown;
};
void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << "tgcp " << c.tgcp << " level " << c.level; }

class PassInterstitial : public Settlement, public testing::WithParamInterface<InterstitialCase> {};

TEST_P(PassInterstitial, ComesFromTheLevelTheSwitchNames) {
    const InterstitialCase& c = GetParam();
    // The accessors return base types, hence the casts to the classes with these setup calls. The
    // config text is set first, then the rule is initialised, and both are done before the window
    // shows.
    dynamic_cast<game::PLConfig*>(game::PL::PLConfig())
        ->setConfigString(R"({"interstitialads":[{"code":"inter-0","ecpm":-1}],"abtest":{"tgcp":{"default":)" +
                          std::to_string(c.tgcp) + "}}}");
    dynamic_cast<game::PLRule*>(game::PL::Rule())->init();
    GameMgr::Instance()->RemoteData()->SetLevel(c.level);
    manager->Show<WinPassLevel>();
    ASSERT_GT(When([this] { return Open<WinPassLevel>(); }), 0);
    EXPECT_EQ(world.log.Contains("InterstitialRule::_showNext->inter-0"), c.shown);
}

// The limit is inclusive: with 5, level 5 shows one and level 4 does not. 0 turns it off, even at
// level 9.
INSTANTIATE_TEST_SUITE_P(Cases, PassInterstitial,
                         testing::Values(InterstitialCase{0, 9, false}, InterstitialCase{5, 5, true},
                                         InterstitialCase{5, 4, false}));

// ---- the lost level and the game-over window

TEST_F(Settlement, ALostLevelReportsAndBothButtonsRestartTheSameLevel) {
    for (const char* button : {"btn_ok", "btn_cancel"}) {
        SCOPED_TRACE(button);
        // A marker on the old board: the restart must replace the 4 by 0, which tells a fresh
        // board from one merely shown again.
        Board().clearGroupCount = 4;
        Settle()->OnPassLevelFailed();
        auto* window = windows.OpenWindow<WinGameOverFail>();
        ASSERT_NE(window, nullptr);
        auto* content = window->GetView()->Content;
        const std::string line = content->failTip->text();
        // Which line is shown is left open; it has to be one of the window's own tips.
        EXPECT_NE(std::find(window->Tips().begin(), window->Tips().end(), line), window->Tips().end()) << line;
        // std::stoi throws on a text that does not start with a number, which fails the test as
        // well.
        const int rank = std::stoi(content->txt_rank->text());
        EXPECT_GE(rank, 0);
        EXPECT_LT(rank, 9999999);
        // Emptied just before the click, so a BlockStartInit found afterwards was raised by this
        // button and not by the setup or the round before.
        raised.clear();
        (std::string(button) == "btn_ok" ? static_cast<gui::GObject*>(content->btn_ok) : content->btn_cancel)->FireClick();
        world.Step(2);
        EXPECT_FALSE(Open<WinGameOverFail>());
        EXPECT_EQ(Mediator()->CurLevel(), 2);
        EXPECT_EQ(Board().clearGroupCount, 0);  // a fresh board
        EXPECT_NE(std::find(raised.begin(), raised.end(), fw::BlockStartInit), raised.end());
    }
    // One report for each of the two rounds, and no pass request from either.
    EXPECT_EQ(LinesWith(R"(Report Event : core_events_cy, Value : {"activity_ststus":"失败"})"), 2);
    EXPECT_EQ(net->Count("idiom/passLevel"), 0);
}

TEST_F(Settlement, EveryShowingLoadsTheCharacterAgain) {
    Settle()->OnPassLevelFailed();
    auto* window = windows.OpenWindow<WinGameOverFail>();
    ASSERT_NE(window, nullptr);
    // The loader belongs to the window's view and is used again after the second opening; what
    // changes is the container inside it.
    gui::GLoader3D* loader = window->GetView()->Content->effect->effectContent;
    // The character arrives some frames after the window, so its container is waited for, for at
    // most 2 s.
    ASSERT_TRUE(world.RunUntil([&] { return game::RigUtil::GetUIRigContainer(loader) != nullptr; }, 2));
    game::UIRigContainer* first = game::RigUtil::GetUIRigContainer(loader);
    EXPECT_TRUE(first->IsPlaying("appear"));
    ASSERT_TRUE(world.RunUntil([&] { return first->IsPlaying("idle"); }, 2));
    window->Close();
    // Closing takes the container out of the loader, so first must not be used from here on; the
    // last check asks the loader again.
    world.Step(1);
    EXPECT_EQ(game::RigUtil::GetUIRigContainer(loader), nullptr);
    Settle()->OnPassLevelFailed();
    ASSERT_NE(windows.OpenWindow<WinGameOverFail>(), nullptr);
    EXPECT_TRUE(world.RunUntil([&] { return game::RigUtil::GetUIRigContainer(loader) != nullptr; }, 2));
}

}  // namespace
