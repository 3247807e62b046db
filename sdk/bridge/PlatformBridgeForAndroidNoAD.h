#pragma once
// The bridge of the channel without ads: everything that is not an ad goes to the host as on the phone;
// ads ask nothing of the host, and a rewarded video completes by itself after a while, with a made-up
// impression that is reported like a real one.
#include <string_view>

#include "sdk/bridge/PlatformBridgeForAndroid.h"

namespace game {

class PlatformBridgeForAndroidNoAD : public PlatformBridgeForAndroid {
public:
    static constexpr std::string_view TAG = "PlatformBridgeForAndroidNoAD";
    // How long a simulated rewarded video takes, in scaled seconds.
    static constexpr float kSimulatedVideoSeconds = 5.0f;

    PlatformBridgeForAndroidNoAD();

    // The handshake again, for this bridge; the completion may be unset.
    void init(PL::CompleteDelegate complete);

    void LoadBannerAd(std::shared_ptr<BannerAdInfo> info) override;
    bool IsBannerAdShowing(std::shared_ptr<BannerAdInfo> info) override;
    void ShowBannerAd(std::shared_ptr<BannerAdInfo> info) override;
    void HideBannerAd(std::shared_ptr<BannerAdInfo> info) override;
    std::optional<std::vector<AdPlayInfo>> GetBannerLoadedInfo() override;
    void LoadInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) override;
    void ShowInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) override;
    std::optional<std::vector<AdPlayInfo>> GetInterstitialLoadedInfo() override;
    void ShowSplashAd(std::shared_ptr<SplashAdInfo> info) override;
    std::optional<std::vector<AdPlayInfo>> GetSplashLoadedInfo() override;
    void LoadRewardVideoAd(std::shared_ptr<RewardAdInfo> info) override;
    void ShowRewardedVideoAd(std::shared_ptr<RewardAdInfo> info) override;
    std::optional<std::vector<AdPlayInfo>> GetRewardLoadedInfo() override;
    void LoadFullScreenVideoAd(std::shared_ptr<FullVideoAdInfo> info) override;
    void ShowFullScreenVideo(std::shared_ptr<FullVideoAdInfo> info) override;
    void LoadExpressAd(std::shared_ptr<ExpressAdInfo> info) override;
    void ShowExpressAd(std::shared_ptr<ExpressAdInfo> info) override;
    void HideExpressAd(std::shared_ptr<ExpressAdInfo> info) override;
    std::optional<std::vector<AdPlayInfo>> GetExpressLoadedInfo() override;
};

}  // namespace game
