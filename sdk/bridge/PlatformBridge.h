#pragma once
// The bridge facade: forwards every operation to the bridge in use for this platform.
#include <memory>
#include <string_view>
#include <vector>

#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"

namespace game {

class PlatformBridge : public IPlatformBridge {
public:
    static constexpr std::string_view TAG = "PlatformBridge";

    // Puts the bridge for this platform in place and starts its handshake; once, from PL::Init.
    void init(PL::CompleteDelegate complete);
    // Replaces the phone's bridge by the one without ads and starts its handshake; once, on channel 70.
    void transToNoAd();

    // Makes bridge the one in use. A replaced bridge is kept for the rest of the run: the reply
    // handlers it registered stay at the listener until other handlers take their names, and they
    // may still reach it.
    void Install(std::unique_ptr<IPlatformBridge> bridge);
    IPlatformBridge* Current() const { return platform.get(); }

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

private:
    // The bridge in use; calls made before init are logged and answered with a default.
    IPlatformBridge* Platform(std::string_view operation) const;

    std::unique_ptr<IPlatformBridge> platform;
    std::vector<std::unique_ptr<IPlatformBridge>> retired;
};

}  // namespace game
