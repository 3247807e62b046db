/*
 * Checks that the bridge used on Android without an ad SDK answers ad requests by itself and asks
 * nothing of the host. The fixture installs the bridge behind the facade and keeps a raw pointer
 * to it, so a test can enter through PL::PlatformBridge() or call it directly. Time is simulated:
 * world.RunFor advances it, and the request callbacks append to a vector whose order is compared
 * afterwards. Calls that have nothing to do with ads are the contrast, since those do reach the
 * scripted host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "platform/engine/Debug.h"
#include "sdk/bridge/PlatformBridgeForAndroidNoAD.h"
#include "tests/game/sdk/AdTestSupport.h"

namespace {

using namespace game;
using adtest::Request;
using engine::LogLevel;

class NoAdBridge : public adtest::AdFixture {
protected:
    NoAdBridge() {
        world.Spawn<adtest::AppTicker>("Launcher");
        auto bridge = std::make_unique<PlatformBridgeForAndroidNoAD>();
        // The pointer has to be taken before the move, which leaves the local unique_ptr empty. It
        // does not own the bridge and is good only while the installed bridge lives.
        noAd = bridge.get();
        Facade()->Install(std::move(bridge));
    }

    // Each entry starts with the request's code, so overlapping videos can be told apart in one
    // vector. The code is captured by value because the callbacks run after this call returns;
    // heard is captured by reference and must outlive them.
    std::shared_ptr<RewardAdInfo> Video(const std::string& code, std::vector<std::string>& heard) {
        return adtest::Armed<RewardAdInfo>(
            code, [&heard, code](const char* name) { heard.push_back(code + ":" + name); },
            [&heard, code](const AdPlayInfo& played) {
                // The ecpm is cut to an integer, so 200.0 with source type 1 is recorded as
                // "rv-1:AdPlayInfo 200 1".
                heard.push_back(code + ":AdPlayInfo " + std::to_string(static_cast<int>(played.ecpm)) + " " +
                                std::to_string(played.adSourceType));
            });
    }

    PlatformBridgeForAndroidNoAD* noAd = nullptr;
};

TEST_F(NoAdBridge, ARewardedVideoCompletesByItselfAfterFiveSeconds) {
    HttpNetSetting::SetSecretKey("payload-key");
    sdktest::EventLog preloaded(fw::PL_PRELOAD_OVER);
    std::vector<std::string> heard;
    PL::PlatformBridge()->ShowRewardedVideoAd(Video("rv-1", heard));
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_TRUE(
        world.log.Has(LogLevel::Info,
                      R"(PlatformBridgeForAndroidNoAD::createRewardedVideoAd->播放视频广告: {"id":"rv-1"})"));
    world.RunFor(1.0);
    // Asked for at 1.0 s while the first video is still running, so the two are due at 5 s and 6 s
    // and must not disturb each other.
    PL::PlatformBridge()->ShowRewardedVideoAd(Video("rv-2", heard));

    // This reaches 4.9 s, just short of the first video's end. The next 0.2 s reaches 5.1 s, past
    // the first but before the second, so the five entries heard belong to rv-1 alone.
    world.RunFor(3.9);
    EXPECT_TRUE(heard.empty());
    world.RunFor(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"rv-1:Start", "rv-1:Reward", "rv-1:End", "rv-1:Close",
                                               "rv-1:AdPlayInfo 200 1"}));
    // One finished video has made one network report, carrying the same 200 and 1 that its
    // callback received.
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(net->sent[0].path, "adInfo");
    EXPECT_EQ(net->sent[0].body["ecpm"], 200.0);
    EXPECT_EQ(net->sent[0].body["adSourceType"], 1);
    EXPECT_EQ(net->sent[0].body["isPreLoad"], false);

    // At 6.1 s the second video has added its own five entries, which begin at index 5.
    world.RunFor(1.0);
    EXPECT_EQ(heard.size(), 10u);
    EXPECT_EQ(heard[5], "rv-2:Start");
    EXPECT_EQ(preloaded.Count(), 0);
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(NoAdBridge, OtherAdsAskNothingOfTheHost) {
    std::vector<std::string> heard;
    auto interstitial = Request<InterstitialAdInfo>("i-0");
    interstitial->Close = [&] { heard.push_back("Close"); };
    noAd->ShowInterstitialAd(interstitial);
    noAd->LoadInterstitialAd(interstitial);
    noAd->LoadBannerAd(Request<BannerAdInfo>("b-0"));
    noAd->ShowBannerAd(Request<BannerAdInfo>("b-0"));
    noAd->HideBannerAd(nullptr);
    noAd->LoadRewardVideoAd(Video("rv-0", heard));
    noAd->LoadFullScreenVideoAd(Request<FullVideoAdInfo>("f-0"));
    noAd->ShowFullScreenVideo(Request<FullVideoAdInfo>("f-0"));
    noAd->LoadExpressAd(Request<ExpressAdInfo>("e-0"));
    noAd->ShowExpressAd(Request<ExpressAdInfo>("e-0"));
    noAd->HideExpressAd(nullptr);
    noAd->ShowSplashAd(Request<SplashAdInfo>("s-0"));
    noAd->ShowRewardedVideoAd(nullptr);
    // Six seconds is longer than a shown video takes, so a countdown started by LoadRewardVideoAd
    // or by the null request would have left entries in heard.
    world.RunFor(6);
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(noAd->IsBannerAdShowing(Request<BannerAdInfo>("b-0")));
    EXPECT_FALSE(noAd->IsBannerAdShowing(nullptr));
    // The queries answer with no list at all, which differs from an empty list.
    EXPECT_EQ(noAd->GetRewardLoadedInfo(), std::nullopt);
    EXPECT_EQ(noAd->GetInterstitialLoadedInfo(), std::nullopt);
    EXPECT_EQ(noAd->GetBannerLoadedInfo(), std::nullopt);
    EXPECT_EQ(noAd->GetSplashLoadedInfo(), std::nullopt);
    EXPECT_EQ(noAd->GetExpressLoadedInfo(), std::nullopt);
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "PlatformBridgeForAndroidNoAD::LoadBannerAd-> BannerAdInfo"));
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "PlatformBridgeForAndroidNoAD::ShowBannerAd-> BannerAdInfo"));
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "PlatformBridgeForAndroidNoAD::ShowSplashAd-> s-0"));
    EXPECT_FALSE(world.log.Contains("NativeListener::AddCallBack->"));
}

TEST_F(NoAdBridge, EverythingElseGoesToTheHostUnderItsOwnName) {
    // An empty text counts as missing and is refused with a log line: a warning for the toast, an
    // error for the agreement.
    noAd->ShowToast("");
    noAd->OpenAgreement("");
    noAd->OpenAgreement("1");
    noAd->ShowToast("你好");
    EXPECT_TRUE(world.log.Has(LogLevel::Warning, "PlatformBridgeForAndroidNoAD::ShowToast->传入数据为null"));
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "PlatformBridgeForAndroidNoAD参数不能为null"));
    EXPECT_EQ(ArgsOf("pl_jsbridge_openAgreement"), std::vector<std::string>{"1"});
    EXPECT_EQ(ArgsOf("pl_jsbridge_showtoast"), std::vector<std::string>{"你好"});
}

}  // namespace
