// Host messages through their handlers. The first byte picks what the game asked of the host first
// (the start-up handshake, an ad load or show of each kind, a platform login, the clipboard, an A/B
// test, a download), so that the handlers for its replies are registered as the game registers them;
// then each line of the rest reaches the reply listener as one host message. The handshake's first
// reply carries the host's start-up text.
//
// Rule: whatever the host says, in whatever order, nothing crashes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/bridge/PLRecords.h"
#include "sdk/facade/PL.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/support/SdkApp.h"

namespace {

using namespace game;

int heard = 0;  // callbacks the game's requests got back
void Heard() { ++heard; }

template <class Info>
std::shared_ptr<Info> Ad(const char* code) {
    auto info = std::make_shared<Info>();
    info->Code = code;
    info->LoadSuccess = Heard;
    info->LoadFail = Heard;
    info->Start = Heard;
    info->Close = Heard;
    info->Error = Heard;
    return info;
}

IPlatformBridge& Bridge() { return *PL::PlatformBridge(); }

const std::vector<std::function<void()>> kAsks = {
    [] { PL::Init([](std::shared_ptr<PLGlobalData>) { Heard(); }); },
    [] { Bridge().LoadRewardVideoAd(Ad<RewardAdInfo>("r-0")); },
    [] {
        auto info = Ad<RewardAdInfo>("r-0");
        info->Reward = Heard;
        info->AdPlayInfo = [](const AdPlayInfo&) { Heard(); };
        Bridge().ShowRewardedVideoAd(info);
    },
    [] { Bridge().LoadInterstitialAd(Ad<InterstitialAdInfo>("i-0")); },
    [] { Bridge().ShowInterstitialAd(Ad<InterstitialAdInfo>("i-0")); },
    [] { Bridge().LoadBannerAd(Ad<BannerAdInfo>("b-0")); },
    [] { Bridge().ShowBannerAd(Ad<BannerAdInfo>("b-0")); },
    [] { Bridge().LoadFullScreenVideoAd(Ad<FullVideoAdInfo>("f-0")); },
    [] { Bridge().ShowFullScreenVideo(Ad<FullVideoAdInfo>("f-0")); },
    [] { Bridge().LoadExpressAd(Ad<ExpressAdInfo>("e-0")); },
    [] {
        auto info = Ad<ExpressAdInfo>("e-0");
        info->AdLoadInfo = [](const AdPlayInfo&) { Heard(); };
        Bridge().ShowExpressAd(info);
    },
    [] {
        auto info = std::make_shared<SplashAdInfo>();
        info->Code = "s-0";
        Bridge().ShowSplashAd(info);
    },
    [] {
        auto info = std::make_shared<LoginPlatformInfo>();
        info->LoginSuccess = [](std::shared_ptr<PlatformData>) { Heard(); };
        info->LoginError = [](int) { Heard(); };
        Bridge().LoginPlatform(info);
    },
    [] {
        auto info = std::make_shared<SetClipboardInfo>();
        info->data = "邀请码 123";
        info->Success = Heard;
        info->Fail = Heard;
        Bridge().SetClipboardData(info);
    },
    [] {
        auto info = std::make_shared<ABTestGroupInfo>();
        info->experimentId = "exp1";
        info->Success = [](int) { Heard(); };
        Bridge().GetABTestGroup(info);
    },
    [] {
        auto info = std::make_shared<ABTestConfigInfo>();
        info->Success = [](const std::vector<ABTestConfigBean>&) { Heard(); };
        Bridge().GetABTestConfig(info);
    },
    [] {
        auto info = std::make_shared<DownLoadAppInfo>();
        info->appid = "app1";
        info->download_url = "https://example.com/app1.apk";
        Bridge().DownloadApp(info);
    },
    [] {
        auto info = std::make_shared<CallBridgeInfo>();
        info->cmd = "open";
        info->param = "{}";
        info->Success = [](const std::string&) { Heard(); };
        Bridge().CallBridge(info);
    },
};

}  // namespace

PT_FUZZ_TARGET(HostReply) {
    if (size == 0) return 0;
    fuzz::SdkApp& app = fuzz::SdkApp::Get();
    static const bool started = [] {
        // The SDK starts as the game starts it; later handshakes run again on the same services.
        kAsks[0]();
        return true;
    }();
    (void)started;
    kAsks[data[0] % kAsks.size()]();
    std::string_view rest = fuzz::Text(data + 1, size - 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        app.HostSends(std::string(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    app.host.ClearCalls();
    return 0;
}
