// The Alipay new-user packet: the 30 s poll with its gates, the state replies, the packet window's
// amount and tap, and the draw with its Alipay login, success and failure.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/event/EventDefine.h"
#include "framework/timer/TimeManager.h"
#include "rewards/alipay/AlipayMgr.h"
#include "rewards/alipay/WinAlipayRTA.h"
#include "rewards/cash/CashWindowData.h"
#include "rewards/cash/WinSuccessDrawCash.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLGlobalData.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeData.h"
#include "shell/ui/rig/RigUtil.h"
#include "platform/rig/SkeletonAnimation.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "shell/ui/windows/RecordArg.h"
#include "tests/game/rewards/ToastLog.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/RedBag/vw_WinAlipayRTA.h"

namespace {

using game::AlipayMgr;
using game::GameMgr;
using game::WinAlipayRTA;

constexpr const char* kState = "alipay/getAliPayRTAState";
constexpr const char* kDraw = "alipay/drawAlipayRTA";
// The host's answer to a successful login. A refused one comes as pl_jsbridge_loginerror instead.
constexpr const char* kLoginOk = R"(pl_jsbridge_logincomplete({"openId":"ali-1","accessToken":"t"}))";

class AlipayPacket : public lobbytest::LobbyUiFixture {
protected:
    AlipayPacket() {
        auto global = std::make_shared<game::PLGlobalData>();
        // The state request must carry this value as its OAID, which the poll test checks in the
        // request body.
        global->oaid = "oaid-1234567890";
        game::PL::SetGlobalData(global);
        GameMgr::Instance();
    }
    static std::shared_ptr<game::GameLocalData> Local() { return GameMgr::Instance()->Data(); }

    // The poll offers the packet: the window opens on a state reply of 0.
    WinAlipayRTA* Offer(int cents) {
        // The switch and level 1 together open the poll's gates without any online time. Both are
        // set before the first tick, which comes 30 s after Init.
        Configure(R"({"alipay_fornewuser_open":1})");
        GameMgr::Instance()->RemoteData()->level = 1;
        AlipayMgr::Instance()->Init();
        // Just past the first tick, so that the state request is there to be answered. The reply
        // then opens the window, and the result is null if it did not.
        world.RunFor(30.1);
        net->Answer(kState, 200, R"({"error":0,"RTAState":0,"RTAMoney":)" + std::to_string(cents) + "}");
        return OpenWindow<WinAlipayRTA>();
    }
    // Null until the packet's animation has loaded, so callers wait for it with RunUntil before
    // they tap or read the texts.
    static game::UIRigContainer* Packet(WinAlipayRTA* window) {
        auto* view = window->Component<game::ui::vw_WinAlipayRTA>();
        return game::RigUtil::GetUIRigContainer(view->sp_loader->effectContent);
    }
};

TEST_F(AlipayPacket, ThePollStepAsksOnlyPastItsGates) {
    struct Case {
        const char* name;
        const char* config;  // nullptr: none received
        int level, online, result;
        bool asks, stops;
    };
    // Level 0 needs 120 s online today, while level 1 passes with none. The switch counts as on
    // whether it is the number 1 or the string "1". Stored results 0 and 3 leave the question
    // open, and 1 and 2 end the poll.
    const Case cases[] = {
        {"no configuration yet", nullptr, 5, 500, 0, false, false},
        {"switch absent", R"({"other":1})", 5, 500, 0, false, false},
        {"switch 0", R"({"alipay_fornewuser_open":0})", 5, 500, 0, false, false},
        {"level 0, 119 s today", R"({"alipay_fornewuser_open":1})", 0, 119, 0, false, false},
        {"level 0, 120 s today", R"({"alipay_fornewuser_open":1})", 0, 120, 0, true, false},
        {"level 1 at once", R"({"alipay_fornewuser_open":"1"})", 1, 0, 0, true, false},
        {"not decided yet", R"({"alipay_fornewuser_open":1})", 1, 0, 3, true, false},
        {"paid: stops without asking", R"({"alipay_fornewuser_open":1})", 1, 0, 1, false, true},
        {"no packet: stops without asking", R"({"alipay_fornewuser_open":1})", 1, 0, 2, false, true},
    };
    auto* alipay = AlipayMgr::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A configuration stays in force for the later cases, so the case without one has to come
        // first.
        if (c.config) Configure(c.config);
        GameMgr::Instance()->RemoteData()->level = c.level;
        Local()->DailyOnLineTime = c.online;
        Local()->AliRTAResult = c.result;
        alipay->StartRTACheck();
        const int sent = net->Count(kState);
        // Called directly, so a case need not wait 30 s for its tick. The count is taken after the
        // start, so it covers just what this step sends.
        alipay->checkRTA();
        EXPECT_EQ(net->Count(kState), sent + (c.asks ? 1 : 0));
        world.Step(1);
        EXPECT_EQ(fw::TimeManager::IsUpdate(alipay->CheckTimerId()), !c.stops);
        // The poll of this case must be gone before the next one starts its own.
        fw::TimeManager::Stop(alipay->CheckTimerId());
        world.Step(1);
    }
    ASSERT_GT(net->Count(kState), 0);
    // The two cases after the last request send nothing, so the last entry is still a state
    // request.
    EXPECT_EQ(net->sent.back().body, lang::json::Json::parse(R"({"OAID":"oaid-1234567890"})"));
    EXPECT_TRUE(net->sent.back().encrypted);
}

TEST_F(AlipayPacket, TheStateReplyDecidesWhetherThePollGoesOn) {
    struct Case {
        const char* name;
        int status;
        const char* reply;
        int stored;
        bool window, asksAgain, stopped;
    };
    // A refused request stores nothing, even though its reply says RTAState 2, and the poll asks
    // again. An offer neither stops the poll nor lets it ask: the timer runs on, but the next tick
    // sends nothing while the window is open.
    const Case cases[] = {
        {"undecided", 200, R"({"error":0,"RTAState":3})", 3, false, true, false},
        {"refused request", 200, R"({"error":1,"RTAState":2})", 0, false, true, false},
        {"no reply", 502, "", 0, false, true, false},
        {"no packet", 200, R"({"error":0,"RTAState":2})", 2, false, false, true},
        {"offered", 200, R"({"error":0,"RTAState":0,"RTAMoney":150})", 0, true, false, false},
    };
    Configure(R"({"alipay_fornewuser_open":1})");
    GameMgr::Instance()->RemoteData()->level = 1;
    auto* alipay = AlipayMgr::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last case stored. A leftover 2 would end the poll at its first tick.
        Local()->AliRTAResult = 0;
        alipay->StartRTACheck();
        world.RunFor(29.9);
        // Taken at 29.9 s. The first tick falls at 30 s and the second at 60 s, just before the
        // next count at 60.1 s.
        const int before = net->Count(kState);
        world.RunFor(0.2);  // the first tick, 30 s after the start
        ASSERT_EQ(net->Count(kState), before + 1);
        net->Answer(kState, c.status, c.reply);
        EXPECT_EQ(Local()->AliRTAResult, c.stored);
        EXPECT_EQ(OpenWindow<WinAlipayRTA>() != nullptr, c.window);
        world.RunFor(30);
        EXPECT_EQ(net->Count(kState), before + (c.asksAgain ? 2 : 1));
        EXPECT_EQ(fw::TimeManager::IsUpdate(alipay->CheckTimerId()), !c.stopped);
        fw::TimeManager::Stop(alipay->CheckTimerId());
        // A window left open would make the next case look as if it had been offered the packet.
        manager->Close<WinAlipayRTA>();
        world.Step(2);
        // What the case left unanswered goes unanswered for good.
        for (auto& sent : net->sent) sent.answered = true;
    }
}

TEST(AlipayAmount, ThePacketShowsTheYuanAndTheCents) {
    struct Case {
        int cents;
        const char* yuan;
        const char* rest;
    };
    // 1250 cents split into 12 and 50, and 5 cents are padded to "05". Zero or less does not show
    // as 0.00: both 0 and -3 give "0" and "80".
    for (const Case& c : {Case{88, "0", "88"}, Case{1250, "12", "50"}, Case{1255, "12", "55"}, Case{5, "0", "05"},
                          Case{100, "1", "00"}, Case{0, "0", "80"}, Case{-3, "0", "80"}}) {
        SCOPED_TRACE(c.cents);
        auto [yuan, rest] = WinAlipayRTA::AmountTexts(c.cents);
        EXPECT_EQ(yuan, c.yuan);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST_F(AlipayPacket, OneTapAfterTheLoadPlaysTheEndThenDrawsAndAGoodDrawMarksThePacketPaid) {
    // Set up before the tap, because the draw asks for the login by itself once the end animation
    // has played.
    host.Replies("pl_jsbridge_loginplatform", {kLoginOk});
    WinAlipayRTA* window = Offer(1250);
    ASSERT_NE(window, nullptr);
    auto* view = window->Component<game::ui::vw_WinAlipayRTA>();
    // Before the packet has loaded a tap does nothing.
    view->FireClick();
    world.Step(1);
    EXPECT_TRUE(manager->IsOpen<WinAlipayRTA>());
    ASSERT_TRUE(world.RunUntil([&] { return Packet(window) != nullptr; }, 2.0));
    game::UIRigContainer* packet = Packet(window);
    rig::SkeletonAnimation* anim = packet->Animation();
    ASSERT_NE(anim, nullptr);
    // The texts are attachments of the animation's slots: whole yuan in text1 and cents in text2,
    // from the 1250 of the state reply.
    EXPECT_EQ(anim->skeleton().FindSlot("text1")->attachment(), "12");
    EXPECT_EQ(anim->skeleton().FindSlot("text2")->attachment(), "50");
    EXPECT_EQ(packet->GetAnimationName(), "appear");

    // The packet is still playing "appear", so a tap counts as soon as the packet has loaded. The
    // second tap must lead to no second login or draw, which the counts below check.
    view->FireClick();
    view->FireClick();  // one draw per showing
    EXPECT_EQ(packet->GetAnimationName(), "end");
    EXPECT_TRUE(manager->IsOpen<WinAlipayRTA>());
    world.RunFor(1.0);  // the end has played: the window closes as the draw starts
    EXPECT_FALSE(manager->IsOpen<WinAlipayRTA>());
    world.Step(2);
    EXPECT_EQ(host.Count("pl_jsbridge_loginplatform"), 1);
    ASSERT_EQ(net->Count(kDraw), 1);
    // Neither the tap nor the login marks the packet paid. The stamp and the result change when
    // the draw's reply arrives.
    EXPECT_EQ(Local()->MainAlipayCashStamp, 0);
    net->Answer(kDraw, 200, R"({"error":0,"money":1250})");
    EXPECT_EQ(Local()->AliRTAResult, 1);
    EXPECT_NE(Local()->MainAlipayCashStamp, 0);
    EXPECT_TRUE(GameMgr::Instance()->RemoteData()->IsBindAlipay);
    world.Step(2);
    auto* success = manager->GetUI<game::WinSuccessDrawCashAlipay>();
    ASSERT_NE(success, nullptr);
    // The success window gets the sum in cents, the same 1250 that the draw reply carries.
    auto shown = game::RecordArg<game::ShowSuccessDrawCashAlipayData>(success->Data());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->money, 1250);
    // Paid: the next tick ends the poll without asking.
    const int asked = net->Count(kState);
    // Longer than one 30 s period, so at least one tick falls within it.
    world.RunFor(31);
    EXPECT_EQ(net->Count(kState), asked);
}

TEST_F(AlipayPacket, AFailedLoginOrDrawSaysSoAndTheOfferComesBack) {
    struct Case {
        const char* name;
        const char* login;
        int status;
        const char* reply;
        const char* toast;
    };
    // The toast shows the server's error code where there is one. A refused login and a missing
    // reply both show 0, and the login's own code 2 does not appear.
    const Case cases[] = {
        {"login refused", "pl_jsbridge_loginerror(2)", 0, nullptr, "提现失败,错误码(0)"},
        {"server refuses", kLoginOk, 200, R"({"error":7})", "提现失败,错误码(7)"},
        {"no reply", kLoginOk, 504, "", "提现失败,错误码(0)"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts unbound, whatever an earlier login left behind.
        GameMgr::Instance()->RemoteData()->IsBindAlipay = false;
        host.Replies("pl_jsbridge_loginplatform", {c.login});
        // Offer starts the poll through Init, so it is used once. The later cases depend on that
        // same poll still running after a failure.
        WinAlipayRTA* window = first ? Offer(300) : nullptr;
        if (!first) {
            // The poll goes on after a failure: the next tick offers the packet again.
            world.RunFor(30.1);
            net->Answer(kState, 200, R"({"error":0,"RTAState":0,"RTAMoney":300})");
            window = OpenWindow<WinAlipayRTA>();
        }
        first = false;
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(world.RunUntil([&] { return Packet(window) != nullptr; }, 2.0));
        // Made after the window has opened and anew for each case, so it holds just the toasts
        // that follow this tap.
        rewardstest::ToastLog toasts;
        const int draws = net->Count(kDraw);
        window->Component<game::ui::vw_WinAlipayRTA>()->FireClick();
        world.RunFor(1.0);
        world.Step(2);
        // No reply in the table means that the refused login ended the draw before any request was
        // sent, so there is nothing to answer.
        EXPECT_EQ(net->Count(kDraw), draws + (c.reply ? 1 : 0));
        if (c.reply) net->Answer(kDraw, c.status, c.reply);
        world.Step(2);
        ASSERT_EQ(toasts.shown.size(), 1u);
        EXPECT_EQ(toasts.shown[0].Message, c.toast);
        // The result stays at 0, an open question to the poll, and that is why the next tick can
        // offer the packet again.
        EXPECT_EQ(Local()->AliRTAResult, 0);
        EXPECT_EQ(Local()->MainAlipayCashStamp, 0);
    }
}

}  // namespace
