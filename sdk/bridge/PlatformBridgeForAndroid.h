#pragma once
// The phone's bridge: every operation is a static call of the host's Java class, and the host's
// answers come back through the reply listener under the names registered here.
#include <map>
#include <string>
#include <string_view>

#include "platform/android/JavaClass.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"
#include "sdk/listener/NativeListener.h"

namespace game {

// The host methods, reply names and log words of one ad kind.
struct AdKindNames;

class PlatformBridgeForAndroid : public IPlatformBridge {
public:
    static constexpr std::string_view TAG = "PlatformBridgeForAndroid";
    static constexpr std::string_view kJavaClass = "com.plumo.rozovaz.bridge.NativeBridge";

    PlatformBridgeForAndroid();

    // The start-up handshake: the host's start-up data goes to complete, then the remote configuration
    // is asked for.
    void init(PL::CompleteDelegate complete);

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

    // Ads.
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

protected:
    // A bridge that speaks to the same host under another log tag.
    explicit PlatformBridgeForAndroid(std::string tag);

    // Texts of the log lines: the tag, then what follows it.
    std::string Tagged(std::string_view rest) const;
    // The common refusal of a null or empty required argument.
    void Refuse() const;
    static NativeListener* Listener();
    // The handshake of this bridge; the bridge without ads leaves the splash impressions to the one it
    // replaced, and starts without a completion.
    void Handshake(PL::CompleteDelegate complete, bool splashImpressions);

    std::string tag_;
    android::JavaClass bridgeAJC;
    int _callbridgeIndex = 0;
    std::map<std::string, bool> bannerShowingObj;

private:
    template <class Info>
    NativeListener::NativeCallBack LoadHandler(const AdKindNames& kind, std::shared_ptr<Info> info);
    template <class Info>
    void LoadAd(const AdKindNames& kind, std::string_view operation, std::shared_ptr<Info> info);
    template <class Info>
    NativeListener::NativeCallBack ShowHandler(const AdKindNames& kind, std::shared_ptr<Info> info);
    template <class Info, class Wire>
    void ShowAd(const AdKindNames& kind, std::string_view logPrefix, std::shared_ptr<Info> info,
                bool withLoadHandler, const Wire& wire);
    std::optional<std::vector<AdPlayInfo>> LoadedInfo(const char* method, std::string_view operation);
    // Impressions of splash ads, which have no request.
    void OnSplashAdInfo(const std::string& param);

    // Shared by every download request, so a repeated download replaces them with equal handlers.
    void OnDownloadFail(const std::string& param);
    void OnDownloadProgress(const std::string& param);
};

}  // namespace game
