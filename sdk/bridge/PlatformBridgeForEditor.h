#pragma once
// The bridge inside the engine's editor, where there is no host: every operation is answered here.
// The start-up data and the login are fixed development records, videos and interstitials finish on
// timers, and nothing is sent anywhere or registered at the reply listener.
#include <map>
#include <string>
#include <string_view>

#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"

namespace game {

class PlatformBridgeForEditor : public IPlatformBridge {
public:
    static constexpr std::string_view TAG = "PlatformBridgeForEditor";
    // Scaled seconds until a simulated rewarded video ends, an interstitial has loaded, one closes.
    static constexpr float kVideoSeconds = 12.0f;
    static constexpr float kInterstitialLoadSeconds = 3.0f;
    static constexpr float kInterstitialShowSeconds = 6.0f;

    // The handshake: after a short random delay, complete gets the development start-up record, and
    // the local development configuration is given to PLConfig once (there is no host to ask).
    void init(PL::CompleteDelegate complete);

    // Outside the interface; nothing calls them.
    bool IsNetConnecting() { return true; }
    void LoadSplashAd(std::shared_ptr<SplashAdInfo> info);

    std::optional<PackageInfo> GetPackInfo(const std::string& packageName) override;
    void CallBridge(std::shared_ptr<CallBridgeInfo> info) override;
    std::optional<std::string> CallBridgeDirect(std::shared_ptr<CallBridgeInfo> info) override;
    void ShowToast(const std::string& txt) override;
    void Exit() override;
    void Vibrate(int time) override;
    void SetClipboardData(std::shared_ptr<SetClipboardInfo> info) override;
    std::optional<std::string> GetClipboardData() override;
    void DownloadApp(std::shared_ptr<DownLoadAppInfo> info) override;
    bool JumpOtherApp(const std::string& appid) override;
    std::optional<std::map<std::string, bool>> CheckAppInstall(
        const std::vector<std::string>& pkgnamelist) override;
    bool CheckAppInstall(const std::string& pkgName) override;
    bool CheckFileIsExist(const std::string& path) override;
    bool IsHaveSim() override;
    bool IsDevelepMode() override;
    void BanScreenshot() override;
    void OpenScreenshot() override;
    void ShowWeb(const std::string& url) override;
    void InstallAPKByLocalPath(const std::string& path) override;
    std::optional<std::vector<LocalApkFileInfo>> GetLocalAPKFileInfo(std::int64_t begintime) override;
    void LoginPlatform(std::shared_ptr<LoginPlatformInfo> info) override;
    void EnterGameFlag() override;
    void GetABTestGroup(std::shared_ptr<ABTestGroupInfo> info) override;
    void GetABTestConfig(std::shared_ptr<ABTestConfigInfo> info) override;
    void ReportTransformLevel(int scene) override;
    void OpenAgreement(const std::string& scene) override;
    void ReportSafeData() override;
    void SyncEcpmAve(float ecpmAve) override;
    std::optional<std::string> GetUserCity() override;
    bool IsAdUser() override;
    bool Logout() override;
    bool IsShumengDangerUser() override;
    bool FeedBack() override;
    void reportEventByShenCe(const std::string& eventName, const std::string& eventProp) override;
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
    void ShowCustomtoast(const std::string& message, const std::string& title) override;
    void ShowVideoToast(const std::string& message) override;
    std::optional<std::vector<AdPlayInfo>> GetRewardLoadedInfo() override;
    void LoadFullScreenVideoAd(std::shared_ptr<FullVideoAdInfo> info) override;
    void ShowFullScreenVideo(std::shared_ptr<FullVideoAdInfo> info) override;
    void LoadExpressAd(std::shared_ptr<ExpressAdInfo> info) override;
    void ShowExpressAd(std::shared_ptr<ExpressAdInfo> info) override;
    void HideExpressAd(std::shared_ptr<ExpressAdInfo> info) override;
    std::optional<std::vector<AdPlayInfo>> GetExpressLoadedInfo() override;
};

}  // namespace game
