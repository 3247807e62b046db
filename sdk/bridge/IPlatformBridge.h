#pragma once
// Everything the game asks of the host. The facade PL::PlatformBridge() forwards to the bridge that
// fits the platform (phone, phone without ads, editor); callers never see which one is in use.
// Null results (the host's null, an answer that did not parse) are nullopt.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/bridge/PLRecords.h"

namespace game {

class IPlatformBridge {
public:
    virtual ~IPlatformBridge() = default;

    virtual std::optional<PackageInfo> GetPackInfo(const std::string& packageName) = 0;
    virtual void CallBridge(std::shared_ptr<CallBridgeInfo> info) = 0;
    virtual std::optional<std::string> CallBridgeDirect(std::shared_ptr<CallBridgeInfo> info) = 0;
    virtual void ShowToast(const std::string& txt) = 0;
    virtual void Exit() = 0;
    virtual void Vibrate(int time) = 0;
    virtual void SetClipboardData(std::shared_ptr<SetClipboardInfo> info) = 0;
    virtual std::optional<std::string> GetClipboardData() = 0;
    virtual void DownloadApp(std::shared_ptr<DownLoadAppInfo> info) = 0;
    virtual bool JumpOtherApp(const std::string& appid) = 0;
    virtual std::optional<std::map<std::string, bool>> CheckAppInstall(
        const std::vector<std::string>& pkgnamelist) = 0;
    virtual bool CheckAppInstall(const std::string& pkgName) = 0;
    virtual bool CheckFileIsExist(const std::string& path) = 0;
    virtual bool IsHaveSim() = 0;
    virtual bool IsDevelepMode() = 0;
    virtual void BanScreenshot() = 0;
    virtual void OpenScreenshot() = 0;
    virtual void ShowWeb(const std::string& url) = 0;
    virtual void InstallAPKByLocalPath(const std::string& path) = 0;
    virtual std::optional<std::vector<LocalApkFileInfo>> GetLocalAPKFileInfo(std::int64_t begintime) = 0;
    virtual void LoginPlatform(std::shared_ptr<LoginPlatformInfo> info) = 0;
    virtual void EnterGameFlag() = 0;
    virtual void GetABTestGroup(std::shared_ptr<ABTestGroupInfo> info) = 0;
    virtual void GetABTestConfig(std::shared_ptr<ABTestConfigInfo> info) = 0;
    virtual void ReportTransformLevel(int scene) = 0;
    virtual void OpenAgreement(const std::string& scene) = 0;
    virtual void ReportSafeData() = 0;
    virtual void SyncEcpmAve(float ecpmAve) = 0;
    virtual std::optional<std::string> GetUserCity() = 0;
    virtual bool IsAdUser() = 0;
    virtual bool Logout() = 0;
    virtual bool IsShumengDangerUser() = 0;
    virtual bool FeedBack() = 0;
    virtual void reportEventByShenCe(const std::string& eventName, const std::string& eventProp) = 0;

    // Ads.
    virtual void LoadBannerAd(std::shared_ptr<BannerAdInfo> info) = 0;
    virtual bool IsBannerAdShowing(std::shared_ptr<BannerAdInfo> info) = 0;
    virtual void ShowBannerAd(std::shared_ptr<BannerAdInfo> info) = 0;
    virtual void HideBannerAd(std::shared_ptr<BannerAdInfo> info) = 0;
    virtual std::optional<std::vector<AdPlayInfo>> GetBannerLoadedInfo() = 0;
    virtual void LoadInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) = 0;
    virtual void ShowInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) = 0;
    virtual std::optional<std::vector<AdPlayInfo>> GetInterstitialLoadedInfo() = 0;
    virtual void ShowSplashAd(std::shared_ptr<SplashAdInfo> info) = 0;
    virtual std::optional<std::vector<AdPlayInfo>> GetSplashLoadedInfo() = 0;
    virtual void LoadRewardVideoAd(std::shared_ptr<RewardAdInfo> info) = 0;
    virtual void ShowRewardedVideoAd(std::shared_ptr<RewardAdInfo> info) = 0;
    virtual void ShowCustomtoast(const std::string& message, const std::string& title) = 0;
    virtual void ShowVideoToast(const std::string& message) = 0;
    virtual std::optional<std::vector<AdPlayInfo>> GetRewardLoadedInfo() = 0;
    virtual void LoadFullScreenVideoAd(std::shared_ptr<FullVideoAdInfo> info) = 0;
    virtual void ShowFullScreenVideo(std::shared_ptr<FullVideoAdInfo> info) = 0;
    virtual void LoadExpressAd(std::shared_ptr<ExpressAdInfo> info) = 0;
    virtual void ShowExpressAd(std::shared_ptr<ExpressAdInfo> info) = 0;
    virtual void HideExpressAd(std::shared_ptr<ExpressAdInfo> info) = 0;
    virtual std::optional<std::vector<AdPlayInfo>> GetExpressLoadedInfo() = 0;
};

}  // namespace game
