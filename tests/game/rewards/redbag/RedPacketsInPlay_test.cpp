// Red packets during play: the forced-video rule over the remote configuration, and the red-packet
// window's free and video claims against the server and the host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/redbag/RedBagMgr.h"
#include "rewards/redbag/WinEliminateRed.h"
#include "rewards/reward/WinFlyReward.h"
#include "rewards/reward/WinGetReward.h"
#include "sdk/user/IAccount.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "tests/game/rewards/redbag/RedBagSupport.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/RedBag/vw_ButtonEliminateRed1.h"
#include "views/RedBag/vw_ButtonEliminateRed4.h"
#include "views/RedBag/vw_EliminateRedComp.h"
#include "views/RedBag/vw_WinEliminateRed.h"

namespace {

using game::GameMgr;
using game::RedBagMgr;
using game::WinEliminateRed;

// ---- the forced-video rule

class ForceRule : public redbagtest::RedBagFixture {
protected:
    // Puts a new rule table and a new average in place together. isForceVideo() takes no argument,
    // so the average is set on the account before that call, while ForceTimes() is also handed it
    // directly.
    void Openings(const std::string& config, double ecpm) {
        Configure(config);
        game::PL::Account()->SetEcpmAve(ecpm);
    }
};

// A range holds its lower bound but not its upper one, and the first match in document order wins.
// With "50-9999":6 before "0-50":3, an average of 29.9 fails the first range and takes 3 from the
// second; with "0-9999":6 in front, the same average takes 6. If no range matches, or the table
// cannot be read, the result is the default of 5.
TEST_F(ForceRule, TheTimesComeFromTheFirstRangeThatHoldsTheAverageEcpm) {
    struct Case {
        const char* config;
        double ecpm;
        int times;
        const char* log;  // a line the rule writes, or ""
    };
    // The times may be a number or a whole number as text, so "4" gives 4, while 2.5 is rejected
    // rather than rounded. A bad entry spoils the lookup once the search reaches it: at 10,
    // "100-200" is passed over, "bad" then fails to parse, and the answer is 5 with the error
    // logged.
    const std::vector<Case> cases = {
        {"{}", 29.9, 5, ""},
        {R"({"forcevideo_openwin":{"0-100":2}})", 29.9, 2,
         "RedBagMgr::isForceVideo-> ecpm: 29.9 name: 0-100 times: 2"},
        {R"({"forcevideo_openwin":{"0-100":2}})", 100, 5, ""},  // the upper bound is not in the range
        {R"({"forcevideo_openwin":{"0-100":2}})", 0, 2, ""},    // the lower bound is
        {R"({"forcevideo_openwin":{"50-9999":6,"0-50":3}})", 29.9, 3, "name: 0-50 times: 3"},
        {R"({"forcevideo_openwin":{"0-9999":6,"0-50":3}})", 29.9, 6,
         "name: 0-9999 times: 6"},  // document order
        {R"({"forcevideo_openwin":{"0-50":"4"}})", 10, 4, ""},
        {R"({"forcevideo_openwin":{"0-0.5":1}})", 0.25, 1, ""},
        {R"({"forcevideo_openwin":"{\"0-50\":3}"})", 10, 3, ""},  // the object as its text
        {R"({"forcevideo_openwin":{"abc":2}})", 10, 5, "RedBagMgr::isForceVideo->解析出错"},
        {R"({"forcevideo_openwin":{"0-x":2}})", 10, 5, "RedBagMgr::isForceVideo->解析出错"},
        {R"({"forcevideo_openwin":{"0-50":2.5}})", 10, 5, "RedBagMgr::isForceVideo->解析出错"},
        {R"({"forcevideo_openwin":{"0-50":"many"}})", 10, 5, "RedBagMgr::isForceVideo->解析出错"},
        {R"({"forcevideo_openwin":{"100-200":2,"bad":3}})", 10, 5, "RedBagMgr::isForceVideo->解析出错"},
        {R"({"forcevideo_openwin":[1,2]})", 10, 5, "RedBagMgr::isForceVideo->解析出错"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " at " + std::to_string(c.ecpm));
        // Several cases expect the same error line, so a line left by an earlier case would
        // satisfy a later one if the log were not emptied first.
        world.log.Clear();
        Openings(c.config, c.ecpm);
        EXPECT_EQ(RedBagMgr::ForceTimes(c.ecpm), c.times);
        // An empty expectation skips the log check; it does not claim that the rule wrote nothing.
        if (*c.log) {
            EXPECT_TRUE(world.log.Contains(c.log));
        }
    }
}

// The count goes up with each opening and starts over once it forces, so a setting of 2 forces
// openings 2, 4, 6, 8 and 10. A setting of 0 behaves like 1 and forces each opening. An unreadable
// table falls back to the default and forces openings 5 and 10.
TEST_F(ForceRule, EveryNthOpeningForcesAndTheCountCarriesOn) {
    struct Case {
        const char* config;
        double ecpm;
        std::vector<int> forced;  // which of the first ten openings force the video
    };
    const std::vector<Case> cases = {
        {"{}", 29.9, {5, 10}},
        {R"({"forcevideo_openwin":{"0-100":2}})", 29.9, {2, 4, 6, 8, 10}},
        {R"({"forcevideo_openwin":{"0-100":1}})", 29.9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {R"({"forcevideo_openwin":{"0-100":0}})", 29.9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {R"({"forcevideo_openwin":{"abc":2}})", 29.9, {5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        Openings(c.config, c.ecpm);
        // The counter sits in the local data and not in the configuration, so Openings() does not
        // set it. Each case starts from zero, or its forced positions would depend on the case
        // before it.
        GameMgr::Instance()->Data()->ForceEliminateRedVideoCount = 0;
        std::vector<int> forced;
        for (int opening = 1; opening <= 10; ++opening)
            if (RedBagMgr::Instance()->isForceVideo()) forced.push_back(opening);
        // Comparing the whole list catches an extra forced opening as well as a missing one.
        EXPECT_EQ(forced, c.forced);
    }
    // The count lives with the device's counters and the daily reset leaves it.
    Openings("{}", 29.9);
    auto local = GameMgr::Instance()->Data();
    // With the default of 5 and three openings already counted, the next is the fourth and does
    // not force, and the one after is the fifth and does. Had the daily reset cleared the count,
    // these two calls would be openings one and two, and the second expectation would fail.
    local->ForceEliminateRedVideoCount = 3;
    local->ResetDailyData();
    EXPECT_FALSE(RedBagMgr::Instance()->isForceVideo());
    EXPECT_TRUE(RedBagMgr::Instance()->isForceVideo());
}

// ---- the red-packet window

class EliminateRed : public redbagtest::RedBagFixture {
protected:
    // The slots configuration has no forcevideo_openwin table, so the default number of times
    // applies at this average. Open() depends on that when it seeds the counter. The 100 cents are
    // the base that the credited amounts are added to.
    EliminateRed() {
        game::PL::Account()->SetEcpmAve(29.9);
        GameMgr::Instance()->RemoteData()->SetMoney(100);
    }

    // Opens the window; forced makes this opening the one that forces the video.
    void Open(bool forced) {
        // Opening the window counts as one more opening, so the seed is one below the threshold:
        // from 4 the count reaches 5 and forces, from 0 it reaches 1 and does not. A test that
        // configures its own ranges would need a different seed.
        GameMgr::Instance()->Data()->ForceEliminateRedVideoCount =
            forced ? RedBagMgr::kDefaultForceTimes - 1 : 0;
        manager->Show<WinEliminateRed>(std::make_shared<game::ShowEliminateRedData>());
        ASSERT_NE(OpenWindow<WinEliminateRed>(), nullptr);
    }
    WinEliminateRed* Window() { return manager->GetUI<WinEliminateRed>(); }
    // Null when the window has no view. Press() uses the result unchecked, so a test has to open
    // the window before it presses anything.
    game::ui::vw_EliminateRedComp* Content() {
        auto* view = Window()->Component<game::ui::vw_WinEliminateRed>();
        return view ? view->content : nullptr;
    }
    // A name other than the first four falls through to the second video button, so a misspelt
    // name presses that one. The casts give the conditional a single result type, and the two
    // steps let the click take effect before the caller looks.
    void Press(const std::string& button) {
        game::ui::vw_EliminateRedComp* c = Content();
        gui::GObject* target = button == "normal1"   ? static_cast<gui::GObject*>(c->btn_normal1)
                               : button == "normal2" ? static_cast<gui::GObject*>(c->btn_normal2)
                               : button == "close"   ? static_cast<gui::GObject*>(c->btn_close)
                               : button == "video1"  ? static_cast<gui::GObject*>(c->btn_video1)
                                                     : static_cast<gui::GObject*>(c->btn_video2);
        target->FireClick();
        world.Step(2);
    }
    // The body of the last request to path, or null.
    lang::json::Json Last(const std::string& path) {
        // The search runs from the newest request backwards, so a repeated path yields its latest
        // body. Null tells a request that was never sent from one with an empty body.
        for (auto it = net->sent.rbegin(); it != net->sent.rend(); ++it)
            if (it->path == path) return it->body;
        return nullptr;
    }
    int Money() { return GameMgr::Instance()->RemoteData()->Money(); }
};

// Each case opens the window, presses one button, checks the request, plays the server's or host's
// part and then checks money, window and reward display. A free press on a forced opening turns
// into a video claim of kind 35, while the video button keeps kind 0 even when forced. A failed
// claim credits nothing and leaves the window open.
TEST_F(EliminateRed, EachClaimAsksTheServerAndCreditsOnlyWhatItGrants) {
    struct Case {
        const char* name;
        bool forced;
        const char* press;
        const char* outcome;
        const char* request;  // the claim's path and reward kind
        int kind;
        int credited;       // cents on the mirror afterwards, over the 100 at the start
        const char* shows;  // the reward display that opens, or ""
        bool stillOpen;
        // Compared only when the window stays open, so its value has no effect in the cases that
        // close it.
        bool forceAfter;
    };
    const std::vector<Case> cases = {
        {"free ok", false, "normal1", "free-ok", "getFreeReward", 0, 5, "WinFlyReward", false, false},
        {"free ok by the second button", false, "normal2", "free-ok", "getFreeReward", 0, 5, "WinFlyReward",
         false, false},
        {"free ok by close", false, "close", "free-ok", "getFreeReward", 0, 5, "WinFlyReward", false, false},
        {"free refused", false, "normal1", "free-error", "getFreeReward", 0, 0, "", true, false},
        {"free timed out", false, "normal1", "free-timeout", "getFreeReward", 0, 0, "", true, false},
        {"video ok", false, "video1", "video-ok", "startVideo", 0, 30, "WinGetReward", false, false},
        {"video ok by the second button", false, "video2", "video-ok", "startVideo", 0, 30, "WinGetReward",
         false, false},
        {"video fails", false, "video1", "video-error", "startVideo", 0, 0, "", true, false},
        {"video end refused", false, "video1", "video-end-error", "startVideo", 0, 0, "", true, false},
        {"forced free press", true, "normal1", "video-ok", "startVideo", 35, 30, "WinGetReward", false,
         false},
        {"forced close press", true, "close", "video-ok", "startVideo", 35, 30, "WinGetReward", false, false},
        {"forced video press", true, "video1", "video-ok", "startVideo", 0, 30, "WinGetReward", false, false},
        {"forced video fails", true, "normal2", "video-error", "startVideo", 35, 0, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mirror keeps its balance from one case to the next, so it goes back to 100 before
        // each opening.
        GameMgr::Instance()->RemoteData()->SetMoney(100);
        Open(c.forced);
        EXPECT_EQ(Window()->IsForce(), c.forced);
        // Opening the window already sends a request for the video's value, so the count is taken
        // after it; only what the press sends can raise it.
        const std::size_t before = net->sent.size();
        Press(c.press);
        ASSERT_GT(net->sent.size(), before);
        const lang::json::Json body = Last(c.request);
        ASSERT_FALSE(body.is_null()) << c.request;
        // The fallback of -1 matches neither 0 nor 35, so a body without a type fails instead of
        // passing as kind 0.
        EXPECT_EQ(body.value("type", -1), c.kind);
        const std::string outcome = c.outcome;
        if (outcome == "free-ok") {
            EXPECT_FALSE(Window()->View()->touchable()) << "locked while the claim is out";
            // The grant is 5 cents on a balance of 100, which agrees with the server's new total
            // of 105.
            net->Answer("getFreeReward", 200,
                        R"({"error":0,"uMoney":105,"currentUMoney":5,"currentWXCoin":0})");
        } else if (outcome == "free-error") {
            net->Answer("getFreeReward", 200, R"({"error":1})");
        } else if (outcome == "free-timeout") {
            net->Answer("getFreeReward", 417, "");
        } else if (outcome == "video-ok") {
            // The endVideo claim can be answered only after the host has reported the video
            // through to its close. This answer carries no total, so the 130 cents expected below
            // are the 100 at the start plus the 30 granted.
            VideoPlays("rv-1");
            EXPECT_FALSE(Window()->View()->touchable()) << "locked while the video's claim is out";
            net->Answer("endVideo", 200, R"({"error":0,"currentUMoney":30,"currentWXCoin":0})");
        } else if (outcome == "video-error") {
            // The host reports the failure itself, so no endVideo answer is given and the balance
            // has to stay at 100.
            HostSays("rv-1", "error");
        } else if (outcome == "video-end-error") {
            VideoPlays("rv-1");
            net->Answer("endVideo", 200, R"({"error":4})");
        }
        world.Step(4);
        EXPECT_EQ(Money(), 100 + c.credited);
        EXPECT_EQ(manager->IsOpen<WinEliminateRed>(), c.stillOpen);
        // A failed claim has to give the window back to the player: touch works again, and a
        // failed video also lifts the force, so the next press can claim for free.
        if (c.stillOpen) {
            EXPECT_TRUE(Window()->View()->touchable());
            EXPECT_EQ(Window()->IsForce(), c.forceAfter);
        }
        const std::string shows = c.shows;
        // Both displays are checked in each case, so the wrong one opening fails just as a missing
        // one does.
        EXPECT_EQ(manager->IsOpen<game::WinFlyReward>(), shows == "WinFlyReward");
        EXPECT_EQ(manager->IsOpen<game::WinGetReward>(), shows == "WinGetReward");
        if (shows == "WinGetReward") {
            auto* reward = manager->GetUI<game::WinGetReward>();
            auto data = game::RecordArg<game::ShowGetRewardData>(reward->Data());
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->WinGetRewardType, 1) << "the video layout";
        }
        if (c.credited > 0) {
            EXPECT_GT(net->Count("mainCashDrawPage"), 0) << "a credit asks for the cash page";
        }
        // Leave a clean screen for the next case, past the video's click gap.
        manager->CloseAll();
        world.RunFor(6.0);
        // Last() and Count() search the whole list, so requests from this case would otherwise
        // answer for the next one.
        net->sent.clear();
    }
}

// Before any claim, the close button claims the free reward itself, as the "free ok by close" case
// shows. After a failed claim it only closes, so a player is not held in the window by a server
// that keeps refusing.
TEST_F(EliminateRed, AFailedFreeClaimKeepsThePacketAndTheCloseButtonThenLetsGo) {
    Open(false);
    Press("normal1");
    net->Answer("getFreeReward", 200, R"({"error":1})");
    world.Step(2);
    EXPECT_TRUE(manager->IsOpen<WinEliminateRed>());
    // Comparing the whole list also proves that the refusal showed exactly one toast.
    EXPECT_EQ(toasts, std::vector<std::string>{"领取失败,请稍后再试"});
    // The packet can be claimed again.
    Press("normal2");
    EXPECT_EQ(net->Count("getFreeReward"), 2);
    net->Answer("getFreeReward", 417, "");
    world.Step(2);
    // The player gives it up: the close button closes without another claim.
    Press("close");
    // Still the two claims from the normal buttons: the close press added none.
    EXPECT_EQ(net->Count("getFreeReward"), 2);
    EXPECT_FALSE(manager->IsOpen<WinEliminateRed>());
    EXPECT_EQ(Money(), 100);
}

// A press refused by the click gap must not use up the force. If it did, the close press that
// follows would go out as a free claim while the video is still running.
TEST_F(EliminateRed, ARefusedSecondTapLeavesTheOpeningForced) {
    Open(true);
    Press("normal1");
    EXPECT_EQ(Last("startVideo").value("type", -1), 35);
    // Within the click gap: refused, and still forced.
    Press("normal1");
    Press("close");
    EXPECT_TRUE(Window()->IsForce());
    EXPECT_EQ(net->Count("getFreeReward"), 0);
    EXPECT_EQ(net->Count("startVideo"), 1);
    // The video that did start fails: now the packet may be claimed free.
    HostSays("rv-1", "error");
    // Only the failure of the started video lifts the force; the press below then asks for a free
    // reward of kind 0 instead of a video of kind 35.
    EXPECT_FALSE(Window()->IsForce());
    Press("normal1");
    EXPECT_EQ(Last("getFreeReward").value("type", -1), 0);
}

// Amounts arrive in cents and show in yuan, so a noVideoMoney of 35 reads 0.35. The videoMoney of
// 300 in the same answer does not reach these two texts. Until an answer comes, both show the
// floor of one cent.
TEST_F(EliminateRed, TheFreeAmountIsTheServersAndStaysAtTheFloorWithoutIt) {
    Open(false);
    // The pointer is used again after the window has closed and reopened, so the test relies on
    // the window keeping the same view.
    game::ui::vw_EliminateRedComp* c = Content();
    EXPECT_EQ(c->TextMoney->text(), "0.01元");
    EXPECT_EQ(c->btn_normal2->TextMoney->text(), "只要0.01元");
    EXPECT_EQ(c->state->selectedIndex(), 0);
    EXPECT_EQ(Last("getVideoValue").value("videoValue", 0.0), -1.0) << "no loaded video";
    net->Answer("getVideoValue", 200, R"({"error":0,"videoMoney":300,"noVideoMoney":35})");
    EXPECT_EQ(c->TextMoney->text(), "0.35元");
    EXPECT_EQ(c->btn_normal2->TextMoney->text(), "只要0.35元");
    EXPECT_TRUE(world.log.Contains(R"(Report Event : core_events_cy, Value : {"title_cy":"砖块红包弹窗"})"));

    // The next opening starts from the floor again; a failed answer leaves it there.
    manager->CloseAll();
    world.Step(4);
    Open(false);
    // The text read 0.35 before the close, so seeing the floor here proves that an opening resets
    // it and does not carry the old amount over.
    EXPECT_EQ(c->TextMoney->text(), "0.01元");
    net->Answer("getVideoValue", 200, R"({"error":2})");
    EXPECT_EQ(c->TextMoney->text(), "0.01元");
}

TEST_F(EliminateRed, ARedTripleWhileTheWindowIsOpenOpensNoSecondOneAndCountsNothing) {
    Open(false);
    auto local = GameMgr::Instance()->Data();
    // Read after Open(), because that opening has already been counted; only a change caused by
    // ShowRed() would show.
    const int count = local->ForceEliminateRedVideoCount;
    game::GameMediator::Instance()->ShowRed();
    world.Step(4);
    EXPECT_EQ(local->ForceEliminateRedVideoCount, count);
    // Each opening asks for the video's value once, so a single request means that no second
    // opening took place.
    EXPECT_EQ(net->Count("getVideoValue"), 1);
}

}  // namespace
