// The simulated phone's profile: the phone loads it, and then plays its part in a start as the game
// drives it through the SDK: the handshake with its start-up data and remote configuration, the
// launch splash, ad loads and shows of each kind, a platform login, the clipboard, pause and resume,
// for some seconds of game time.
//
// Rule: a profile either loads or is refused with a log line; whatever it says, nothing crashes.
#include <memory>
#include <string>

#include "platform/android/SimulatedHost.h"
#include "platform/engine/MainThread.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/bridge/PLRecords.h"
#include "sdk/facade/PL.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/support/FuzzWorld.h"
#include "tests/fuzz/support/SdkApp.h"

namespace {

using namespace game;

template <class Info>
std::shared_ptr<Info> Ad(const std::string& code) {
    auto info = std::make_shared<Info>();
    info->Code = code;
    return info;
}

}  // namespace

PT_FUZZ_TARGET(HostProfile) {
    fuzz::SdkApp& app = fuzz::SdkApp::Get();
    {
        android::SimulatedHost phone;
        if (phone.LoadProfileText(fuzz::Text(data, size))) {
            android::SetHost(&phone);
            PL::Init([](std::shared_ptr<PLGlobalData>) {});
            fuzz::World().RunFor(1);
            IPlatformBridge& bridge = *PL::PlatformBridge();
            bridge.LoadRewardVideoAd(Ad<RewardAdInfo>("rv-0"));
            bridge.ShowRewardedVideoAd(Ad<RewardAdInfo>("rv-0"));
            bridge.LoadInterstitialAd(Ad<InterstitialAdInfo>("inter-0"));
            bridge.ShowInterstitialAd(Ad<InterstitialAdInfo>("inter-0"));
            bridge.ShowBannerAd(Ad<BannerAdInfo>("banner-0"));
            bridge.LoadExpressAd(Ad<ExpressAdInfo>("feed-0"));
            bridge.ShowExpressAd(Ad<ExpressAdInfo>("feed-0"));
            bridge.ShowFullScreenVideo(Ad<FullVideoAdInfo>("full-0"));
            bridge.ShowSplashAd(Ad<SplashAdInfo>("splash-hot"));
            bridge.LoginPlatform(std::make_shared<LoginPlatformInfo>());
            auto clip = std::make_shared<SetClipboardInfo>();
            clip->data = "邀请码";
            bridge.SetClipboardData(clip);
            (void)bridge.GetClipboardData();
            (void)bridge.IsAdUser();
            phone.Pause();
            phone.Resume();
            fuzz::World().RunFor(20);
            engine::Worker::WaitIdle();
            fuzz::World().Step(1);
        }
        android::SetHost(&app.host);
    }
    // Replies the phone scheduled but never sent die with it.
    fuzz::World().Step(1);
    return 0;
}
