// The rewarded-video flow against a host that answers only when the test says so: the click gap,
// the loading window's clock, and requests that overlap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/WinVideoLoadingEffectContainer.h"
#include "sdk/rule/PLRule.h"
#include "rewards/cash/CashRecord.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeData.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/windows/RecordArg.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/A_Common/vw_videoLoadingEffectContainer.h"

namespace {

using game::ADManager;
using game::ShowVideoContext;
using game::WinVideoLoadingEffectContainer;

// Request(0) is answered as rv-0 and Request(1) as rv-1, so the order of the slots matters to the
// tests.
constexpr const char* kSlots = R"({"rewardads":[{"code":"rv-0","ecpm":10},{"code":"rv-1","ecpm":5}]})";

class VideoFlow : public lobbytest::LobbyUiFixture {
protected:
    VideoFlow() {
        // The reward rule takes up the slots already there when it is made.
        Configure(kSlots);
        // Has to come after Configure, or the rule would be initialised without the slots.
        dynamic_cast<game::PLRule*>(game::PL::Rule())->init();
        auto* bus = fw::App::Module<fw::IEventManager>();
        bus->Subscribe(fw::NoticeShow, fw::EventDelegate1([this](const std::any& args) {
                           if (auto notice = game::RecordArg<game::ShowNoticeData>(args))
                               toasts.push_back(notice->Message);
                       }));
        // A time-out whose argument holds no context is recorded as -1, so it can't pass for one
        // of position 0.
        bus->Subscribe(fw::RewardAdTimeOut, fw::EventDelegate1([this](const std::any& args) {
                           auto context = game::RecordArg<ShowVideoContext>(args);
                           timeOuts.push_back(context ? context->PositionID : -1);
                       }));
    }

    // A request of the slot at position that counts what its caller hears.
    ShowVideoContext Request(int position, int& failed) {
        ShowVideoContext context;
        context.PositionID = position;
        // The counter is held by reference and may be raised long after ShowVideo returns, so it
        // must outlive the request. Each test declares it before asking.
        context.Failed = [&failed] { ++failed; };
        return context;
    }

    // Plays the host's answer for one slot, such as pl_jsbridge_showrewardvideoback_rv-0(start),
    // and runs two frames before the caller checks anything.
    void HostSays(const std::string& code, const std::string& word) {
        host.Send("pl_jsbridge_showrewardvideoback_" + code + "(" + word + ")");
        world.Step(2);
    }

    // Finds the window once it is made, even by Preload without being shown. Whether it is on
    // screen is for WindowOpen to say.
    WinVideoLoadingEffectContainer* Window() { return manager->GetUI<WinVideoLoadingEffectContainer>(); }
    bool WindowOpen() { return manager->IsOpen<WinVideoLoadingEffectContainer>(); }

    std::vector<std::string> toasts;
    std::vector<int> timeOuts;
};

// In time from the first request: accepted at 0, refused at 3.0 with 2.00 left, still refused at
// exactly 5.0 with 0.00 left, accepted at 5.5, refused at 6.5 with 4.00 left. Had the refusal at
// 3.0 restarted the gap, the one at 5.0 would say 3.00.
TEST_F(VideoFlow, TheClickGapRefusesWithinFiveSecondsOfTheLastAcceptedRequest) {
    struct Step {
        double after;  // seconds since the previous step
        bool passes;
        const char* toast;
    };
    // The first request passes; the gap counts from the last accepted one.
    const std::vector<Step> steps = {{0, true, nullptr},   {3.0, false, "2.00"}, {2.0, false, "0.00"},
                                     {0.5, true, nullptr}, {1.0, false, "4.00"}};
    int failed = 0;
    // Frames run at the end of each step to bring out the toast. They are taken off the next wait,
    // so 3.0 s becomes 2.96875 s plus 2/64 s and the requests lie exactly 3.0 s apart.
    constexpr int kFramesPerStep = 2;
    for (const Step& step : steps) {
        // Frames of 1/64 s: the gap comes out in whole milliseconds.
        if (step.after > 0) world.RunFor(step.after - kFramesPerStep / 64.0);
        // The counts run on through all the steps, so each step compares against its own starting
        // point.
        const int failedBefore = failed;
        const int startsBefore = net->Count("startVideo");
        toasts.clear();
        ADManager::ShowVideo(Request(0, failed));
        EXPECT_EQ(net->Count("startVideo") - startsBefore, step.passes ? 1 : 0);
        // Checked before any frame runs, which is what proves that the caller hears of the refusal
        // inside ShowVideo itself.
        EXPECT_EQ(failed - failedBefore, step.passes ? 0 : 1) << "a refusal is Failed, at once";
        world.Step(kFramesPerStep);
        if (step.toast) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0], std::string("视频加载中，再过[color=#ff0000]") + step.toast +
                                     "[/color]秒后可继续观看视频");
        } else {
            EXPECT_TRUE(toasts.empty());
        }
    }
}

// The window is due at 1 s and the time-out at 1 + 1 + 5 = 7 s. The checks stand on both sides of
// each: 0.9 and 1.1 s, then 6.9 and 7.2 s.
TEST_F(VideoFlow, TheLoadingWindowOpensAtOneSecondAndTimesOutFiveSecondsAfterItsAnimation) {
    int failed = 0;
    ADManager::ShowVideo(Request(0, failed));
    world.RunFor(0.9);
    EXPECT_FALSE(WindowOpen());
    world.RunFor(0.2);
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(Window()->Layer(), fw::UILayer::Top);
    EXPECT_FALSE(Window()->ShowMask());
    // The animation plays 1 s; the time-out comes 5 s after it.
    world.RunFor(5.8);
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(timeOuts.empty());
    world.RunFor(0.3);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(timeOuts, std::vector<int>{0});
    EXPECT_EQ(toasts, std::vector<std::string>{"亲！广告加载有点慢，请重新试试"});
    EXPECT_EQ(net->Count("timeoutVideoReward"), 1);
    // A time-out goes to the server as timeoutVideoReward and is not reported to the caller as a
    // failure.
    EXPECT_EQ(failed, 0);
}

TEST_F(VideoFlow, TheLoadingWindowTimesOutEvenWhenItsAnimationNeverPlays) {
    int failed = 0;
    // The window is made without showing, and its animation taken away.
    manager->Preload<WinVideoLoadingEffectContainer>();
    ASSERT_NE(Window(), nullptr);
    auto* view = Window()->Component<game::ui::vw_videoLoadingEffectContainer>();
    ASSERT_NE(view, nullptr);
    gui::GLoader3D* loader = view->effect->effectContent;
    // The animation loads over some frames, so it has to be there before it can be taken away. The
    // check after DestroyRig makes sure the request below really meets a window without one.
    ASSERT_TRUE(world.RunUntil([loader] { return game::RigUtil::GetUIRigContainer(loader) != nullptr; }, 2.0));
    game::RigUtil::DestroyRig(loader);
    ASSERT_EQ(game::RigUtil::GetUIRigContainer(loader), nullptr);

    ADManager::ShowVideo(Request(0, failed));
    world.RunFor(1.1);
    ASSERT_TRUE(WindowOpen());
    // The window opens at 1 s, so the time-out is due at 11 s. The checks fall at 10.9 and 11.2 s.
    world.RunFor(9.8);  // 5 s waiting for the animation, then the 5 s
    EXPECT_TRUE(WindowOpen());
    world.RunFor(0.3);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(timeOuts, std::vector<int>{0});
}

TEST_F(VideoFlow, AStartWhileLoadingClosesTheWindowAndStopsItsTimeOut) {
    int failed = 0;
    ADManager::ShowVideo(Request(0, failed));
    world.RunFor(3.0);
    ASSERT_TRUE(WindowOpen());
    // The window has been up for about 2 s here. The 10 s that follow run well past the 7 s mark,
    // where a time-out still pending would have fired.
    HostSays("rv-0", "start");
    EXPECT_FALSE(WindowOpen());
    world.RunFor(10.0);
    EXPECT_TRUE(timeOuts.empty());
    EXPECT_EQ(net->Count("timeoutVideoReward"), 0);
    HostSays("rv-0", "close");
    world.Step(2);
    // The reward is asked for at the close, through endVideo, since no time-out has paid it.
    EXPECT_EQ(net->Count("endVideo"), 1);
}

TEST_F(VideoFlow, OverlappingRequestsEachKeepTheirOwnStartCheck) {
    // Without the click gap two requests can overlap within a second.
    ADManager::RemoveShowCondition(ADManager::Conditions()[1]);
    // The removal above goes by index, so it depends on the click gap being the second condition.
    // With the gap in force the second request, 0.3 s after the first, would be refused.
    int failedA = 0, failedB = 0;
    ADManager::ShowVideo(Request(0, failedA));
    world.RunFor(0.3);
    ADManager::ShowVideo(Request(1, failedB));
    HostSays("rv-1", "start");
    world.RunFor(1.0);
    // The second video's start says nothing about the first: its window opens, for it alone.
    ASSERT_TRUE(WindowOpen());
    ASSERT_NE(Window()->Param(), nullptr);
    // About 1.3 s have passed, so both start checks are due. Position 0 shows that the window
    // belongs to the request that has had no start.
    EXPECT_EQ(Window()->Param()->PositionID, 0);
    world.RunFor(7.0);
    // By now a time-out for the second request would have come as well, so the single entry shows
    // that its start cancelled it.
    EXPECT_EQ(timeOuts, std::vector<int>{0});
    EXPECT_EQ(net->Count("timeoutVideoReward"), 1);
}

TEST_F(VideoFlow, AFailureInTheFirstSecondIsNotPaidByATimeOutAndIsHeardOnce) {
    int failed = 0;
    ADManager::ShowVideo(Request(0, failed));
    // The error arrives within the first frames, long before the window is due at 1 s, and it must
    // call off that opening too.
    HostSays("rv-0", "error");
    HostSays("rv-0", "error");
    EXPECT_EQ(failed, 1);
    world.RunFor(10.0);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(net->Count("timeoutVideoReward"), 0);
}

TEST_F(VideoFlow, ALateCloseAfterTheTimeOutIsNotPaidAgain) {
    int failed = 0;
    int ended = 0;
    ShowVideoContext context = Request(0, failed);
    context.EndVideoNetCallback = [&ended](bool, std::shared_ptr<game::EndVideoNetReceiveData>) { ++ended; };
    ADManager::ShowVideo(context);
    world.RunFor(8.0);
    // The time-out came at 7 s and its reward has been requested. The start and the two closes
    // below must not lead to a second one through endVideo.
    ASSERT_EQ(net->Count("timeoutVideoReward"), 1);
    HostSays("rv-0", "start");
    HostSays("rv-0", "close");
    HostSays("rv-0", "close");
    world.Step(2);
    EXPECT_EQ(net->Count("endVideo"), 0);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(world.log.Contains("ADManager::OnRewardADClosed->视频已经领过超时奖励,不再请求奖励"));
}

TEST_F(VideoFlow, TheEndReplyReachesTheCallerThenSettlesADeferredWithdrawal) {
    auto records = data->LoadData<game::CashRecordMap>("CashRecord");
    (*records)[static_cast<int>(game::CashRecordType::MainCash)] = {{1, 50, 0, true, 0}, {2, 30, 0, true, 0},
                                                                   {3, 30, 0, true, 0}};
    std::vector<std::string> heard;
    int failed = 0;
    ShowVideoContext context = Request(0, failed);
    context.EndVideoType = static_cast<int>(game::VideoEndType::ClearProp);
    // The callback looks at the live records, not at a copy, so it can see whether the second one
    // is still unpaid at the moment it is called.
    context.EndVideoNetCallback = [&heard, records](bool ok, std::shared_ptr<game::EndVideoNetReceiveData> r) {
        // The caller runs before the withdrawal list changes.
        const bool unpaid = (*records)[static_cast<int>(game::CashRecordType::MainCash)][1].isFalse;
        heard.push_back(std::string(ok ? "ok" : "failed") + (r ? " with reply" : "") + (unpaid ? " unpaid" : ""));
    };
    ADManager::ShowVideo(context);
    ASSERT_EQ(net->Count("startVideo"), 1);
    // The start request carries the end type alone. The end request adds extraParam, which is null
    // because the context sets none.
    EXPECT_EQ(net->sent[0].body, lang::json::Parse(R"({"type":37})").value());
    HostSays("rv-0", "start");
    HostSays("rv-0", "close");
    world.Step(2);
    ASSERT_EQ(net->Count("endVideo"), 1);
    EXPECT_EQ(net->sent.back().body, lang::json::Parse(R"({"type":37,"extraParam":null})").value());
    // fakeDrawSend 30 fits the second and the third record. One reply settles one record, the
    // earlier of the two, and the one of 50 is left alone.
    net->Answer("endVideo", 200, R"({"error":0,"currentUMoney":20,"fakeDrawSend":30})");
    EXPECT_EQ(heard, std::vector<std::string>{"ok with reply unpaid"});
    const auto& list = (*records)[static_cast<int>(game::CashRecordType::MainCash)];
    EXPECT_TRUE(list[0].isFalse);
    EXPECT_FALSE(list[1].isFalse) << "the oldest unpaid record of that sum";
    EXPECT_TRUE(list[2].isFalse);

    // A failed end reply is heard as a failure with no reply.
    world.RunFor(6.0);
    // The wait before this clears the five-second click gap. Without it the request would be
    // refused and there would be no endVideo to answer.
    ADManager::ShowVideo(context);
    HostSays("rv-0", "start");
    HostSays("rv-0", "close");
    world.Step(2);
    net->Answer("endVideo", 200, R"({"error":3})");
    // The HTTP status is 200, so it is the error field that makes this a failure. The text lacks
    // "unpaid" because the first round has already settled that record.
    EXPECT_EQ(heard.back(), "failed");
}

}  // namespace
