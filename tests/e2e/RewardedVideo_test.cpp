// Rewarded videos end to end: the game in the lobby, the simulated phone playing (or not playing) the
// video, and the development server paying it. Each case asks for one video and follows it through
// the events, the server paths, what the caller hears and what lands on the account.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/ui/IUIManager.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/WinVideoLoadingEffectContainer.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "tests/support/GameBoot.h"

namespace {

using game::ADManager;
using game::GameMgr;
using game::ShowVideoContext;

struct VideoCase {
    const char* name;
    const char* profilePatch;
    bool loadingWindow;              // the loading window opened
    std::vector<int> events;         // 500, 501, 502 in the order raised
    std::vector<std::string> paths;  // the video paths sent
    const char* heard;               // what the caller heard
    int credited;                    // cents on the account afterwards, from 0
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class RewardedVideo : public testing::TestWithParam<VideoCase> {
protected:
    testsupport::World world;
};

bool IsVideoPath(const std::string& path) {
    return path == "startVideo" || path == "endVideo" || path == "timeoutVideoReward";
}

TEST_P(RewardedVideo, OneRequestFromTheConditionsToTheServersReward) {
    const VideoCase& c = GetParam();
    testsupport::GameBootOptions options;
    options.profilePatch = c.profilePatch;
    testsupport::GameBoot boot(world, options);
    ASSERT_TRUE(boot.RunToLobby());
    boot.RunFor(1.0);
    auto* bus = fw::App::Module<fw::IEventManager>();
    auto* ui = fw::App::Module<fw::IUIManager>();
    ASSERT_NE(bus, nullptr);
    std::vector<int> events;
    for (int key : {fw::RewardADClosed, fw::RewardADStart, fw::RewardAdTimeOut})
        bus->Subscribe(key, fw::EventDelegate1([&events, key](const std::any&) { events.push_back(key); }));
    const std::size_t sentBefore = boot.SentPaths().size();

    std::string heard = "nothing";
    ShowVideoContext context;
    context.PositionID = static_cast<int>(game::RewardAdPositionID::EliminateCount);
    context.EndVideoType = static_cast<int>(game::VideoEndType::Default);
    context.Failed = [&heard] { heard += ",failed"; };
    context.TimeOut = [&heard] { heard += ",time-out"; };
    context.EndVideoNetCallback = [&heard](bool ok, std::shared_ptr<game::EndVideoNetReceiveData> reply) {
        heard += ok ? ",ended" : ",not-ended";
        if (!ok || !reply) return;
        game::AddRewardData reward;
        reward.RedCoin = reply->currentUMoney;
        reward.WxCoin = reply->currentWXCoin;
        reward.ShowGetRewardWindow = true;
        GameMgr::Instance()->AddCoin(reward);
    };
    ADManager::ShowVideo(context);

    bool sawWindow = false;
    boot.RunUntil(
        [&] {
            sawWindow = sawWindow || ui->IsOpen<game::WinVideoLoadingEffectContainer>();
            return false;
        },
        25.0);

    EXPECT_EQ(sawWindow, c.loadingWindow);
    EXPECT_FALSE(ui->IsOpen<game::WinVideoLoadingEffectContainer>());
    EXPECT_EQ(events, c.events);
    std::vector<std::string> paths;
    const std::vector<std::string> sent = boot.SentPaths();
    for (std::size_t i = sentBefore; i < sent.size(); ++i)
        if (IsVideoPath(sent[i])) paths.push_back(sent[i]);
    EXPECT_EQ(paths, c.paths);
    EXPECT_EQ(heard, std::string("nothing") + c.heard);

    std::optional<devserver::Account> account = boot.server.FindAccount("sim-device-0001");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->redCoin, c.credited);
    // The cash page after the credit brought the mirror to the server's balance.
    EXPECT_EQ(GameMgr::Instance()->RemoteData()->curMoney, c.credited);
}

constexpr int kEnd = fw::RewardADClosed;
constexpr int kStart = fw::RewardADStart;
constexpr int kTimeOut = fw::RewardAdTimeOut;

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideo,
    testing::Values(
        VideoCase{"Rewarded", R"({"ads":{"reward":{"loadSeconds":0.3,"showSeconds":3}}})", false,
                  {kStart, kEnd}, {"startVideo", "endVideo"}, ",ended", 30},
        // The server cannot tell a skipped video from a watched one: the close is paid.
        VideoCase{"Skipped", R"({"ads":{"reward":{"loadSeconds":0.3,"show":"skip","closeSeconds":2}}})", false,
                  {kStart, kEnd}, {"startVideo", "endVideo"}, ",ended", 30},
        // A failure heard within the first second opens no loading window and pays no time-out.
        VideoCase{"LoadFailed", R"({"ads":{"reward":{"load":"fail","loadSeconds":0.3}}})", false, {kStart},
                  {"startVideo"}, ",failed", 0},
        VideoCase{"LoadFailedWhileLoading", R"({"ads":{"reward":{"load":"fail","loadSeconds":1.5}}})", true,
                  {kStart}, {"startVideo"}, ",failed", 0},
        VideoCase{"StartedWhileLoading", R"({"ads":{"reward":{"loadSeconds":2,"showSeconds":3}}})", true,
                  {kStart, kEnd}, {"startVideo", "endVideo"}, ",ended", 30},
        // The time-out (1 s, the animation's 1 s, then 5 s) pays; the late video's close does not.
        VideoCase{"StartedAfterTheTimeOut", R"({"ads":{"reward":{"loadSeconds":9,"showSeconds":3}}})", true,
                  {kStart, kTimeOut, kEnd}, {"startVideo", "timeoutVideoReward"}, ",time-out", 10},
        VideoCase{"NoSlotsConfigured", R"({"remoteConfig":{"rewardads":[]}})", true, {kStart, kTimeOut},
                  {"startVideo", "timeoutVideoReward"}, ",time-out", 10}),
    [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct ResumeCase {
    const char* name;
    const char* profilePatch;
    int splashes;       // hot-start splash requests to the phone
    int interstitials;  // interstitial show requests to the phone
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class ReturnToTheGame : public testing::TestWithParam<ResumeCase> {
protected:
    testsupport::World world;
};

TEST_P(ReturnToTheGame, TheHostBringingTheAppBackAsksForASplashOrAnInterstitialByTheSwitch) {
    const ResumeCase& c = GetParam();
    testsupport::GameBootOptions options;
    options.profilePatch = c.profilePatch;
    testsupport::GameBoot boot(world, options);
    devserver::Account account;
    account.level = 3;  // no interstitial before level 2
    account.createTime = world.StartMs() - 3 * GameMgr::kDayMs;
    boot.server.PutAccount("sim-device-0001", account);
    ASSERT_TRUE(boot.RunToLobby());
    boot.RunFor(2.0);
    const int splashes = boot.phone.Count("pl_jsbridge_showsplashad");
    const int interstitials = boot.phone.Count("pl_jsbridge_showinterstitialad");
    boot.phone.Pause();
    // A paused engine lets no game time pass: a few frames away.
    world.Step(10);
    boot.phone.Resume();
    boot.RunFor(8.0);
    EXPECT_EQ(boot.phone.Count("pl_jsbridge_showsplashad") - splashes, c.splashes);
    EXPECT_EQ(boot.phone.Count("pl_jsbridge_showinterstitialad") - interstitials, c.interstitials);
    EXPECT_EQ(boot.MainState(), "MainLobbyState");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnToTheGame,
    testing::Values(
        // The default profile puts the player's group 1 on a 3-s hot-start splash.
        ResumeCase{"HotSplash", "", 1, 0},
        ResumeCase{"Interstitial", R"({"remoteConfig":{"abtest":{"rqdkp":{"1":0}}}})", 0, 1},
        ResumeCase{"InterstitialThatFailsToLoad",
                   R"({"remoteConfig":{"abtest":{"rqdkp":{"1":0}}},"ads":{"interstitial":{"load":"fail"}}})", 0, 1},
        ResumeCase{"Nothing", R"({"remoteConfig":{"abtest":{"rqdkp":{"1":-1}}}})", 0, 0}),
    [](const testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

}  // namespace
