#include "sdk/bridge/PlatformBridge.h"

#include <string>
#include <utility>

#include "framework/core/LogUtil.h"
#include "sdk/bridge/PlatformBridgeForAndroid.h"
#include "sdk/bridge/PlatformBridgeForAndroidNoAD.h"

namespace game {

// The headless engine is never the editor: the game always speaks to a host, the phone's or the
// simulated one.
void PlatformBridge::init(PL::CompleteDelegate complete) {
    auto bridge = std::make_unique<PlatformBridgeForAndroid>();
    PlatformBridgeForAndroid* android = bridge.get();
    Install(std::move(bridge));
    android->init(std::move(complete));
}

void PlatformBridge::transToNoAd() {
    auto bridge = std::make_unique<PlatformBridgeForAndroidNoAD>();
    PlatformBridgeForAndroidNoAD* noAd = bridge.get();
    Install(std::move(bridge));
    noAd->init(nullptr);
}

void PlatformBridge::Install(std::unique_ptr<IPlatformBridge> bridge) {
    if (platform) retired.push_back(std::move(platform));
    platform = std::move(bridge);
}

IPlatformBridge* PlatformBridge::Platform(std::string_view operation) const {
    if (!platform) fw::LogUtil::LogError("PlatformBridge::" + std::string(operation) + "->平台桥未初始化");
    return platform.get();
}

std::optional<PackageInfo> PlatformBridge::GetPackInfo(const std::string& packageName) {
    if (auto* p = Platform("GetPackInfo")) return p->GetPackInfo(packageName);
    return std::nullopt;
}

void PlatformBridge::CallBridge(std::shared_ptr<CallBridgeInfo> info) {
    if (auto* p = Platform("CallBridge")) p->CallBridge(std::move(info));
}

std::optional<std::string> PlatformBridge::CallBridgeDirect(std::shared_ptr<CallBridgeInfo> info) {
    if (auto* p = Platform("CallBridgeDirect")) return p->CallBridgeDirect(std::move(info));
    return std::nullopt;
}

void PlatformBridge::ShowToast(const std::string& txt) {
    if (auto* p = Platform("ShowToast")) p->ShowToast(txt);
}

void PlatformBridge::Exit() {
    if (auto* p = Platform("Exit")) p->Exit();
}

void PlatformBridge::Vibrate(int time) {
    if (auto* p = Platform("Vibrate")) p->Vibrate(time);
}

void PlatformBridge::SetClipboardData(std::shared_ptr<SetClipboardInfo> info) {
    if (auto* p = Platform("SetClipboardData")) p->SetClipboardData(std::move(info));
}

std::optional<std::string> PlatformBridge::GetClipboardData() {
    if (auto* p = Platform("GetClipboardData")) return p->GetClipboardData();
    return std::nullopt;
}

void PlatformBridge::DownloadApp(std::shared_ptr<DownLoadAppInfo> info) {
    if (auto* p = Platform("DownloadApp")) p->DownloadApp(std::move(info));
}

bool PlatformBridge::JumpOtherApp(const std::string& appid) {
    if (auto* p = Platform("JumpOtherApp")) return p->JumpOtherApp(appid);
    return false;
}

std::optional<std::map<std::string, bool>> PlatformBridge::CheckAppInstall(
    const std::vector<std::string>& pkgnamelist) {
    if (auto* p = Platform("CheckAppInstall")) return p->CheckAppInstall(pkgnamelist);
    return std::nullopt;
}

bool PlatformBridge::CheckAppInstall(const std::string& pkgName) {
    if (auto* p = Platform("CheckAppInstall")) return p->CheckAppInstall(pkgName);
    return false;
}

bool PlatformBridge::CheckFileIsExist(const std::string& path) {
    if (auto* p = Platform("CheckFileIsExist")) return p->CheckFileIsExist(path);
    return false;
}

bool PlatformBridge::IsHaveSim() {
    if (auto* p = Platform("IsHaveSim")) return p->IsHaveSim();
    return false;
}

bool PlatformBridge::IsDevelepMode() {
    if (auto* p = Platform("IsDevelepMode")) return p->IsDevelepMode();
    return false;
}

void PlatformBridge::BanScreenshot() {
    if (auto* p = Platform("BanScreenshot")) p->BanScreenshot();
}

void PlatformBridge::OpenScreenshot() {
    if (auto* p = Platform("OpenScreenshot")) p->OpenScreenshot();
}

void PlatformBridge::ShowWeb(const std::string& url) {
    if (auto* p = Platform("ShowWeb")) p->ShowWeb(url);
}

void PlatformBridge::InstallAPKByLocalPath(const std::string& path) {
    if (auto* p = Platform("InstallAPKByLocalPath")) p->InstallAPKByLocalPath(path);
}

std::optional<std::vector<LocalApkFileInfo>> PlatformBridge::GetLocalAPKFileInfo(std::int64_t begintime) {
    if (auto* p = Platform("GetLocalAPKFileInfo")) return p->GetLocalAPKFileInfo(begintime);
    return std::nullopt;
}

void PlatformBridge::LoginPlatform(std::shared_ptr<LoginPlatformInfo> info) {
    if (auto* p = Platform("LoginPlatform")) p->LoginPlatform(std::move(info));
}

void PlatformBridge::EnterGameFlag() {
    if (auto* p = Platform("EnterGameFlag")) p->EnterGameFlag();
}

void PlatformBridge::GetABTestGroup(std::shared_ptr<ABTestGroupInfo> info) {
    if (auto* p = Platform("GetABTestGroup")) p->GetABTestGroup(std::move(info));
}

void PlatformBridge::GetABTestConfig(std::shared_ptr<ABTestConfigInfo> info) {
    if (auto* p = Platform("GetABTestConfig")) p->GetABTestConfig(std::move(info));
}

void PlatformBridge::ReportTransformLevel(int scene) {
    if (auto* p = Platform("ReportTransformLevel")) p->ReportTransformLevel(scene);
}

void PlatformBridge::OpenAgreement(const std::string& scene) {
    if (auto* p = Platform("OpenAgreement")) p->OpenAgreement(scene);
}

void PlatformBridge::ReportSafeData() {
    if (auto* p = Platform("ReportSafeData")) p->ReportSafeData();
}

void PlatformBridge::SyncEcpmAve(float ecpmAve) {
    if (auto* p = Platform("SyncEcpmAve")) p->SyncEcpmAve(ecpmAve);
}

std::optional<std::string> PlatformBridge::GetUserCity() {
    if (auto* p = Platform("GetUserCity")) return p->GetUserCity();
    return std::nullopt;
}

bool PlatformBridge::IsAdUser() {
    if (auto* p = Platform("IsAdUser")) return p->IsAdUser();
    return false;
}

bool PlatformBridge::Logout() {
    if (auto* p = Platform("Logout")) return p->Logout();
    return false;
}

bool PlatformBridge::IsShumengDangerUser() {
    if (auto* p = Platform("IsShumengDangerUser")) return p->IsShumengDangerUser();
    return false;
}

bool PlatformBridge::FeedBack() {
    if (auto* p = Platform("FeedBack")) return p->FeedBack();
    return false;
}

void PlatformBridge::reportEventByShenCe(const std::string& eventName, const std::string& eventProp) {
    if (auto* p = Platform("reportEventByShenCe")) p->reportEventByShenCe(eventName, eventProp);
}

void PlatformBridge::LoadBannerAd(std::shared_ptr<BannerAdInfo> info) {
    if (auto* p = Platform("LoadBannerAd")) p->LoadBannerAd(std::move(info));
}

bool PlatformBridge::IsBannerAdShowing(std::shared_ptr<BannerAdInfo> info) {
    if (auto* p = Platform("IsBannerAdShowing")) return p->IsBannerAdShowing(std::move(info));
    return false;
}

void PlatformBridge::ShowBannerAd(std::shared_ptr<BannerAdInfo> info) {
    if (auto* p = Platform("ShowBannerAd")) p->ShowBannerAd(std::move(info));
}

void PlatformBridge::HideBannerAd(std::shared_ptr<BannerAdInfo> info) {
    if (auto* p = Platform("HideBannerAd")) p->HideBannerAd(std::move(info));
}

std::optional<std::vector<AdPlayInfo>> PlatformBridge::GetBannerLoadedInfo() {
    if (auto* p = Platform("GetBannerLoadedInfo")) return p->GetBannerLoadedInfo();
    return std::nullopt;
}

void PlatformBridge::LoadInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) {
    if (auto* p = Platform("LoadInterstitialAd")) p->LoadInterstitialAd(std::move(info));
}

void PlatformBridge::ShowInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) {
    if (auto* p = Platform("ShowInterstitialAd")) p->ShowInterstitialAd(std::move(info));
}

std::optional<std::vector<AdPlayInfo>> PlatformBridge::GetInterstitialLoadedInfo() {
    if (auto* p = Platform("GetInterstitialLoadedInfo")) return p->GetInterstitialLoadedInfo();
    return std::nullopt;
}

void PlatformBridge::ShowSplashAd(std::shared_ptr<SplashAdInfo> info) {
    if (auto* p = Platform("ShowSplashAd")) p->ShowSplashAd(std::move(info));
}

std::optional<std::vector<AdPlayInfo>> PlatformBridge::GetSplashLoadedInfo() {
    if (auto* p = Platform("GetSplashLoadedInfo")) return p->GetSplashLoadedInfo();
    return std::nullopt;
}

void PlatformBridge::LoadRewardVideoAd(std::shared_ptr<RewardAdInfo> info) {
    if (auto* p = Platform("LoadRewardVideoAd")) p->LoadRewardVideoAd(std::move(info));
}

void PlatformBridge::ShowRewardedVideoAd(std::shared_ptr<RewardAdInfo> info) {
    if (auto* p = Platform("ShowRewardedVideoAd")) p->ShowRewardedVideoAd(std::move(info));
}

void PlatformBridge::ShowCustomtoast(const std::string& message, const std::string& title) {
    if (auto* p = Platform("ShowCustomtoast")) p->ShowCustomtoast(message, title);
}

void PlatformBridge::ShowVideoToast(const std::string& message) {
    if (auto* p = Platform("ShowVideoToast")) p->ShowVideoToast(message);
}

std::optional<std::vector<AdPlayInfo>> PlatformBridge::GetRewardLoadedInfo() {
    if (auto* p = Platform("GetRewardLoadedInfo")) return p->GetRewardLoadedInfo();
    return std::nullopt;
}

void PlatformBridge::LoadFullScreenVideoAd(std::shared_ptr<FullVideoAdInfo> info) {
    if (auto* p = Platform("LoadFullScreenVideoAd")) p->LoadFullScreenVideoAd(std::move(info));
}

void PlatformBridge::ShowFullScreenVideo(std::shared_ptr<FullVideoAdInfo> info) {
    if (auto* p = Platform("ShowFullScreenVideo")) p->ShowFullScreenVideo(std::move(info));
}

void PlatformBridge::LoadExpressAd(std::shared_ptr<ExpressAdInfo> info) {
    if (auto* p = Platform("LoadExpressAd")) p->LoadExpressAd(std::move(info));
}

void PlatformBridge::ShowExpressAd(std::shared_ptr<ExpressAdInfo> info) {
    if (auto* p = Platform("ShowExpressAd")) p->ShowExpressAd(std::move(info));
}

void PlatformBridge::HideExpressAd(std::shared_ptr<ExpressAdInfo> info) {
    if (auto* p = Platform("HideExpressAd")) p->HideExpressAd(std::move(info));
}

std::optional<std::vector<AdPlayInfo>> PlatformBridge::GetExpressLoadedInfo() {
    if (auto* p = Platform("GetExpressLoadedInfo")) return p->GetExpressLoadedInfo();
    return std::nullopt;
}

}  // namespace game
