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

// Each operation once: OP(result, name, (parameters), (arguments)). The interface, the facade, the
// stand-in before a bridge is in place and the bridges' own declarations are all written from these
// lists. The ads are a list of their own because the bridge without ads answers them itself.
#define PL_BRIDGE_OPERATIONS(OP) PL_BRIDGE_HOST_OPERATIONS(OP) PL_BRIDGE_AD_OPERATIONS(OP)

// Everything but the ads; the toasts over a video are the host's own on every channel.
#define PL_BRIDGE_HOST_OPERATIONS(OP) \
    OP(std::optional<PackageInfo>, GetPackInfo, (const std::string& packageName), (packageName)) \
    OP(void, CallBridge, (std::shared_ptr<CallBridgeInfo> info), (info)) \
    OP(std::optional<std::string>, CallBridgeDirect, (std::shared_ptr<CallBridgeInfo> info), (info)) \
    OP(void, ShowToast, (const std::string& txt), (txt)) \
    OP(void, Exit, (), ()) \
    OP(void, Vibrate, (int time), (time)) \
    OP(void, SetClipboardData, (std::shared_ptr<SetClipboardInfo> info), (info)) \
    OP(std::optional<std::string>, GetClipboardData, (), ()) \
    OP(void, DownloadApp, (std::shared_ptr<DownLoadAppInfo> info), (info)) \
    OP(bool, JumpOtherApp, (const std::string& appid), (appid)) \
    OP(AppInstallMap, CheckAppInstall, (const std::vector<std::string>& pkgnamelist), (pkgnamelist)) \
    OP(bool, CheckAppInstall, (const std::string& pkgName), (pkgName)) \
    OP(bool, CheckFileIsExist, (const std::string& path), (path)) \
    OP(bool, IsHaveSim, (), ()) \
    OP(bool, IsDevelepMode, (), ()) \
    OP(void, BanScreenshot, (), ()) \
    OP(void, OpenScreenshot, (), ()) \
    OP(void, ShowWeb, (const std::string& url), (url)) \
    OP(void, InstallAPKByLocalPath, (const std::string& path), (path)) \
    OP(std::optional<std::vector<LocalApkFileInfo>>, GetLocalAPKFileInfo, (std::int64_t begintime), \
       (begintime)) \
    OP(void, LoginPlatform, (std::shared_ptr<LoginPlatformInfo> info), (info)) \
    OP(void, EnterGameFlag, (), ()) \
    OP(void, GetABTestGroup, (std::shared_ptr<ABTestGroupInfo> info), (info)) \
    OP(void, GetABTestConfig, (std::shared_ptr<ABTestConfigInfo> info), (info)) \
    OP(void, ReportTransformLevel, (int scene), (scene)) \
    OP(void, OpenAgreement, (const std::string& scene), (scene)) \
    OP(void, ReportSafeData, (), ()) \
    OP(void, SyncEcpmAve, (float ecpmAve), (ecpmAve)) \
    OP(std::optional<std::string>, GetUserCity, (), ()) \
    OP(bool, IsAdUser, (), ()) \
    OP(bool, Logout, (), ()) \
    OP(bool, IsShumengDangerUser, (), ()) \
    OP(bool, FeedBack, (), ()) \
    OP(void, reportEventByShenCe, (const std::string& eventName, const std::string& eventProp), \
       (eventName, eventProp)) \
    OP(void, ShowCustomtoast, (const std::string& message, const std::string& title), (message, title)) \
    OP(void, ShowVideoToast, (const std::string& message), (message))

// The ads.
#define PL_BRIDGE_AD_OPERATIONS(OP) \
    OP(void, LoadBannerAd, (std::shared_ptr<BannerAdInfo> info), (info)) \
    OP(bool, IsBannerAdShowing, (std::shared_ptr<BannerAdInfo> info), (info)) \
    OP(void, ShowBannerAd, (std::shared_ptr<BannerAdInfo> info), (info)) \
    OP(void, HideBannerAd, (std::shared_ptr<BannerAdInfo> info), (info)) \
    OP(std::optional<std::vector<AdPlayInfo>>, GetBannerLoadedInfo, (), ()) \
    OP(void, LoadInterstitialAd, (std::shared_ptr<InterstitialAdInfo> info), (info)) \
    OP(void, ShowInterstitialAd, (std::shared_ptr<InterstitialAdInfo> info), (info)) \
    OP(std::optional<std::vector<AdPlayInfo>>, GetInterstitialLoadedInfo, (), ()) \
    OP(void, ShowSplashAd, (std::shared_ptr<SplashAdInfo> info), (info)) \
    OP(std::optional<std::vector<AdPlayInfo>>, GetSplashLoadedInfo, (), ()) \
    OP(void, LoadRewardVideoAd, (std::shared_ptr<RewardAdInfo> info), (info)) \
    OP(void, ShowRewardedVideoAd, (std::shared_ptr<RewardAdInfo> info), (info)) \
    OP(std::optional<std::vector<AdPlayInfo>>, GetRewardLoadedInfo, (), ()) \
    OP(void, LoadFullScreenVideoAd, (std::shared_ptr<FullVideoAdInfo> info), (info)) \
    OP(void, ShowFullScreenVideo, (std::shared_ptr<FullVideoAdInfo> info), (info)) \
    OP(void, LoadExpressAd, (std::shared_ptr<ExpressAdInfo> info), (info)) \
    OP(void, ShowExpressAd, (std::shared_ptr<ExpressAdInfo> info), (info)) \
    OP(void, HideExpressAd, (std::shared_ptr<ExpressAdInfo> info), (info)) \
    OP(std::optional<std::vector<AdPlayInfo>>, GetExpressLoadedInfo, (), ())

// The answer of the list form of CheckAppInstall: package name to installed.
using AppInstallMap = std::optional<std::map<std::string, bool>>;

class IPlatformBridge {
public:
    virtual ~IPlatformBridge() = default;

#define PL_BRIDGE_DECLARE(R, Name, Params, Args) virtual R Name Params = 0;
    PL_BRIDGE_OPERATIONS(PL_BRIDGE_DECLARE)
#undef PL_BRIDGE_DECLARE
};

// A bridge's own declaration of an operation it answers: PL_BRIDGE_OPERATIONS(PL_BRIDGE_OVERRIDE).
#define PL_BRIDGE_OVERRIDE(R, Name, Params, Args) R Name Params override;

}  // namespace game
