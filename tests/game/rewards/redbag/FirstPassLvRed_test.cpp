// The first-pass red packet: its two amounts and feed ad, and its free and video claims of reward
// kind 43 with what each credits, shows and tells the opener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/Json.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/redbag/WinFirstPassLvRed.h"
#include "rewards/reward/RewardData.h"
#include "rewards/reward/WinFlyReward.h"
#include "rewards/reward/WinGetReward.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "tests/game/rewards/redbag/RedBagSupport.h"
#include "views/RedBag/vw_FirstPassLvComp.h"
#include "views/RedBag/vw_WinFirstPassLvRed.h"
#include "views/RedBag/vw_WinGetReward.h"
#include "views/RedBag/vw_WinGetRewardContent.h"
#include "views/RedBag/vw_fristpasslvBtn1.h"
#include "views/RedBag/vw_fristpasslvBtn2.h"

namespace {

using game::GameMgr;
using game::WinFirstPassLvRed;
using game::WinFristPassLvRedData;

// Drives the packet from its opener's side. Open shows it with two amounts in cents and a callback
// that records results in a vector; the tests then read the texts, or press a button and play the
// server and the ad host by hand. Money is checked before the reward display is done with, and the
// recorded results both before and after it, because the opener of a paid claim hears only once
// that display ends. The ad slots here supply the rv-0 video that the claims play and one feed ad.
constexpr const char* kSlotsAndFeed =
    R"({"rewardads":[{"code":"rv-0","ecpm":10},{"code":"rv-0","ecpm":5}],"expressads":[{"code":"e-0","ecpm":1}]})";

class FirstPassLvRed : public redbagtest::RedBagFixture {
protected:
    FirstPassLvRed() : RedBagFixture(kSlotsAndFeed) { GameMgr::Instance()->RemoteData()->SetMoney(100); }

    // Returns the packet's content, or null when the window did not open, so callers assert on it
    // first. The callback keeps the raw heard pointer, so that vector must outlive the window.
    game::ui::vw_FirstPassLvComp* Open(int freeValue, int videoValue, std::vector<int>* heard = nullptr) {
        auto data = std::make_shared<WinFristPassLvRedData>();
        data->freeValue = freeValue;
        data->videoValue = videoValue;
        if (heard) data->Callback = [heard](int result) { heard->push_back(result); };
        manager->Show<WinFirstPassLvRed>(data);
        if (!OpenWindow<WinFirstPassLvRed>()) return nullptr;
        auto* view = manager->GetUI<WinFirstPassLvRed>()->Component<game::ui::vw_WinFirstPassLvRed>();
        return view ? view->content : nullptr;
    }
    // "top" of the latest feed-ad show, -1 without one.
    int FeedAdTop() const {
        // Also -1 when the call has no arguments, its first argument does not parse, or "top" is
        // not a number, so a malformed show cannot pass for a real position.
        const android::Call* show = host.Last("pl_jsbridge_showexpressad");
        if (!show || show->args.empty()) return -1;
        auto tree = lang::json::Parse(show->args[0]);
        return tree && (*tree)["top"].is_number() ? (*tree)["top"].get<int>() : -1;
    }
    int Money() { return GameMgr::Instance()->RemoteData()->Money(); }
};

TEST_F(FirstPassLvRed, ShowsBothAmountsWithTwoDecimalsAndTheFeedAdBelowTheFreeButton) {
    struct Case {
        int freeValue, videoValue;
        const char* freeText;
        const char* videoText;
    };
    // Amounts are in cents and keep both decimals even when they are zero: 1999 gives "19.99", 1
    // gives "0.01" and 0 gives "0.00".
    for (const Case& c : std::vector<Case>{{150, 300, "1.50", "3.00"},
                                           {1, 0, "0.01", "0.00"},
                                           {0, 1999, "0.00", "19.99"},
                                           {88800, 5, "888.00", "0.05"}}) {
        SCOPED_TRACE(c.freeText);
        game::ui::vw_FirstPassLvComp* content = Open(c.freeValue, c.videoValue);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->btn_cancel->TextMoney->text(), c.freeText);
        EXPECT_EQ(content->txt_money->text(), c.videoText);
        // The button's y is relative to the content, so both offsets are added before the 20 of
        // spacing; the cast drops any fraction, to match the whole number read from the call.
        EXPECT_EQ(FeedAdTop(), static_cast<int>(content->y() + content->btn_cancel->y() + 20));
        EXPECT_TRUE(manager->GetUI<WinFirstPassLvRed>()->View()->touchable());
        manager->CloseAll();
        world.Step(4);
    }
    // Checked once after the loop, so these lines prove that each event was logged at some point,
    // not that every case logged it.
    EXPECT_TRUE(world.log.Contains(
        R"(Report Event : core_events_cy, Value : {"activity_ststus":"首领大红包弹出2"})"));
    EXPECT_TRUE(
        world.log.Contains(R"(Report Event : core_events_cy, Value : {"title_cy":"首领大红包弹窗2"})"));
    EXPECT_TRUE(
        world.log.Contains(R"(Report Event : core_events_cy, Value : {"button_cy":"首领大红包弹窗-关闭2"})"));
}

TEST_F(FirstPassLvRed, EachClaimAsksForKind43AndCreditsOnlyWhatTheServerGrants) {
    struct Case {
        const char* name;
        int videoValue;
        const char* press;  // "cancel" or "ok"
        const char* outcome;
        const char* request;
        int credited;
        const char* shows;             // the reward display that opens, or ""
        std::vector<int> heardAtOnce;  // what the opener hears before the display is done
        std::vector<int> heardAfter;
    };
    // The free amount is 150 in every case; only the video amount varies, and with 0 there the ok
    // button takes the free path. A refused or timed-out free claim tells the opener nothing,
    // while a failed video reports 0 at once, since no display has to end first.
    const std::vector<Case> cases = {
        {"free ok", 300, "cancel", "free-ok", "getFreeReward", 150, "WinFlyReward", {}, {0}},
        {"free refused", 300, "cancel", "free-error", "getFreeReward", 0, "", {}, {}},
        {"free timed out", 300, "cancel", "free-timeout", "getFreeReward", 0, "", {}, {}},
        {"ok without a video amount claims free",
         0,
         "ok",
         "free-ok",
         "getFreeReward",
         150,
         "WinFlyReward",
         {},
         {0}},
        {"video ok", 300, "ok", "video-ok", "startVideo", 300, "WinGetReward", {}, {0}},
        {"video fails", 300, "ok", "video-error", "startVideo", 0, "", {0}, {0}},
        {"video end refused", 300, "ok", "video-end-error", "startVideo", 0, "", {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from 100, so the expected balance is 100 plus that case's credit:
        // 250 after a free claim, 400 after a video.
        GameMgr::Instance()->RemoteData()->SetMoney(100);
        std::vector<int> heard;
        game::ui::vw_FirstPassLvComp* content = Open(150, c.videoValue, &heard);
        ASSERT_NE(content, nullptr);
        (std::string(c.press) == "cancel" ? static_cast<gui::GObject*>(content->btn_cancel)
                                          : static_cast<gui::GObject*>(content->btn_ok))
            ->FireClick();
        world.Step(2);
        // Exactly one request is expected, which holds across cases only because the sent list is
        // emptied at the end of each.
        ASSERT_EQ(net->Count(c.request), 1);
        EXPECT_EQ(LastBody(c.request).value("type", -1), 43);
        const std::string outcome = c.outcome;
        // The branch goes by the outcome and not by the button pressed, because the ok button
        // without a video amount also ends in getFreeReward.
        if (outcome.starts_with("free")) {
            EXPECT_FALSE(manager->GetUI<WinFirstPassLvRed>()->View()->touchable())
                << "locked while the claim is out";
            if (outcome == "free-ok")
                net->Answer("getFreeReward", 200,
                            R"({"error":0,"uMoney":250,"currentUMoney":150,"currentWXCoin":0})");
            else if (outcome == "free-error")
                net->Answer("getFreeReward", 200, R"({"error":1})");
            else
                net->Answer("getFreeReward", 417, "");
        } else {
            EXPECT_TRUE(world.log.Contains("播放视频广告EliminateCount"));
        }
        // A video claim has two stages after startVideo: the host reports how the video went, then
        // endVideo settles the reward. With a host error the test answers no endVideo; with error
        // 4 the video has played but nothing is credited.
        if (outcome == "video-ok") {
            VideoPlays("rv-0");
            net->Answer("endVideo", 200, R"({"error":0,"currentUMoney":300,"currentWXCoin":0})");
        } else if (outcome == "video-error") {
            HostSays("rv-0", "error");
        } else if (outcome == "video-end-error") {
            VideoPlays("rv-0");
            net->Answer("endVideo", 200, R"({"error":4})");
        }
        world.Step(4);
        EXPECT_FALSE(manager->IsOpen<WinFirstPassLvRed>());
        // The balance is already final here, while the reward display is still open: a video claim
        // stands at 400 before its button is tapped.
        EXPECT_EQ(Money(), 100 + c.credited);
        const std::string shows = c.shows;
        EXPECT_EQ(manager->IsOpen<game::WinFlyReward>(), shows == "WinFlyReward");
        EXPECT_EQ(manager->IsOpen<game::WinGetReward>(), shows == "WinGetReward");
        EXPECT_EQ(heard, c.heardAtOnce);
        // Unlike the flight, which closes by itself, this display is dismissed with a tap. Without
        // the click the opener would not be expected to hear its 0.
        if (shows == "WinGetReward") {
            auto data =
                game::RecordArg<game::ShowGetRewardData>(manager->GetUI<game::WinGetReward>()->Data());
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->AddMoney, 300);
            EXPECT_EQ(data->WinGetRewardType, 0);
            auto* reward = manager->GetUI<game::WinGetReward>()->Component<game::ui::vw_WinGetReward>();
            reward->content->btn_Get1->FireClick();
            world.Step(2);
        }
        world.RunFor(5.0);  // the flight lands and closes
        EXPECT_EQ(heard, c.heardAfter);
        manager->CloseAll();
        world.RunFor(6.0);
        // Several cases share getFreeReward or startVideo, so requests left over here would break
        // the next case's count of one.
        net->sent.clear();
    }
}

}  // namespace
