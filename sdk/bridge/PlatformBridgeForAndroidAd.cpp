#include "sdk/bridge/PlatformBridgeForAndroid.h"

// The ad operations, with their reply handlers, are filled in here with the ad bridge; until then
// they ask nothing of the host.

namespace game {

void PlatformBridgeForAndroid::LoadBannerAd(std::shared_ptr<BannerAdInfo> info) { (void)info; }

bool PlatformBridgeForAndroid::IsBannerAdShowing(std::shared_ptr<BannerAdInfo> info) {
    (void)info;
    return false;
}

void PlatformBridgeForAndroid::ShowBannerAd(std::shared_ptr<BannerAdInfo> info) { (void)info; }

void PlatformBridgeForAndroid::HideBannerAd(std::shared_ptr<BannerAdInfo> info) { (void)info; }

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::GetBannerLoadedInfo() {
    return std::nullopt;
}

void PlatformBridgeForAndroid::LoadInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) { (void)info; }

void PlatformBridgeForAndroid::ShowInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) { (void)info; }

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::GetInterstitialLoadedInfo() {
    return std::nullopt;
}

void PlatformBridgeForAndroid::ShowSplashAd(std::shared_ptr<SplashAdInfo> info) { (void)info; }

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::GetSplashLoadedInfo() {
    return std::nullopt;
}

void PlatformBridgeForAndroid::LoadRewardVideoAd(std::shared_ptr<RewardAdInfo> info) { (void)info; }

void PlatformBridgeForAndroid::ShowRewardedVideoAd(std::shared_ptr<RewardAdInfo> info) { (void)info; }

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::GetRewardLoadedInfo() {
    return std::nullopt;
}

void PlatformBridgeForAndroid::LoadFullScreenVideoAd(std::shared_ptr<FullVideoAdInfo> info) { (void)info; }

void PlatformBridgeForAndroid::ShowFullScreenVideo(std::shared_ptr<FullVideoAdInfo> info) { (void)info; }

void PlatformBridgeForAndroid::LoadExpressAd(std::shared_ptr<ExpressAdInfo> info) { (void)info; }

void PlatformBridgeForAndroid::ShowExpressAd(std::shared_ptr<ExpressAdInfo> info) { (void)info; }

void PlatformBridgeForAndroid::HideExpressAd(std::shared_ptr<ExpressAdInfo> info) { (void)info; }

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::GetExpressLoadedInfo() {
    return std::nullopt;
}

}  // namespace game
