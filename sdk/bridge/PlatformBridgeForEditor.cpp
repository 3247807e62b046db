/*
 * Stands in for the host during development by answering each bridge call locally. Start-up,
 * login, interstitials and rewarded videos reply later through TimeManager, so callers meet the
 * same delayed callbacks as with a real host. Other operations log, do nothing or return a fixed
 * value at once. No state is kept between calls: showing an ad does not depend on having loaded
 * it, and the queries do not reflect earlier requests. Delayed lambdas share ownership of their
 * request, which keeps it alive until the timer fires.
 */
#include "sdk/bridge/PlatformBridgeForEditor.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/LogUtil.h"
#include "framework/timer/TimeManager.h"
#include "lang/Format.h"
#include "lang/Json.h"
#include "lang/TypeName.h"
#include "platform/engine/Random.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/PLCommonConfig.h"
#include "sdk/rule/IRule.h"
#include "sdk/user/UserAccount.h"

namespace game {

using fw::LogUtil;

namespace {

// A whole number of milliseconds from 20 to 999, in seconds.
float RandomDelay() { return static_cast<float>(engine::Random::Range(20, 1000)) / 1000.0f; }

// Both parts are string views, which have no operator+ between them, so each is copied into a
// string first.
std::string Tagged(std::string_view words) { return std::string(PlatformBridgeForEditor::TAG) + std::string(words); }

// The request's class name, empty for no request.
template <class Info>
std::string ClassName(const std::shared_ptr<Info>& info) {
    // The name comes from the template argument and not from the object, so a null request would
    // be named too without this test.
    return info ? std::string(lang::TypeName<Info>()) : std::string();
}

// Takes the base type so that one function serves the different ad requests; a null request gives
// an empty code, which lets the callers log before they test the pointer.
std::string CodeOf(const std::shared_ptr<const AdInfoBase>& info) { return info ? info->Code : std::string(); }

}  // namespace

// Keeps the order of the Android handshake: first the completion with the start-up data, then the
// configuration. Both happen in the same timer call, and this method returns before either.
void PlatformBridgeForEditor::init(PL::CompleteDelegate complete) {
    fw::TimeManager::StartDelay(RandomDelay(), [complete] {
        // The completion receives a newly made object, not a pointer to the shared development
        // record.
        complete.Invoke(std::make_shared<PLGlobalData>(PLCommonConfig::DEBUG_GLOBALDATA));
        // No host answers with a configuration here; without one the start-up would wait for it forever.
        if (auto* plconfig = dynamic_cast<PLConfig*>(PL::PLConfig()))
            plconfig->setConfigString(PLCommonConfig::DebugConfig);
    });
}

void PlatformBridgeForEditor::LoadSplashAd(std::shared_ptr<SplashAdInfo> info) {
    LogUtil::Log(Tagged("::LoadSplashAd-> ") + CodeOf(info));
}

// From here on, requests without a local answer are dropped or return nullopt, meaning no data.
// CallBridge runs no callback of its request, so a caller must not wait for one.
std::optional<PackageInfo> PlatformBridgeForEditor::GetPackInfo(const std::string&) { return std::nullopt; }
void PlatformBridgeForEditor::CallBridge(std::shared_ptr<CallBridgeInfo>) {}
std::optional<std::string> PlatformBridgeForEditor::CallBridgeDirect(std::shared_ptr<CallBridgeInfo>) {
    return std::nullopt;
}
void PlatformBridgeForEditor::ShowToast(const std::string& txt) { LogUtil::Log(Tagged("::ShowToast->:") + txt); }
void PlatformBridgeForEditor::Exit() {}
void PlatformBridgeForEditor::Vibrate(int) {}
void PlatformBridgeForEditor::SetClipboardData(std::shared_ptr<SetClipboardInfo>) {}
// An empty string and not nullopt: the read counts as done, with nothing on the clipboard.
std::optional<std::string> PlatformBridgeForEditor::GetClipboardData() { return std::string(); }
void PlatformBridgeForEditor::DownloadApp(std::shared_ptr<DownLoadAppInfo>) {}
// Reports success although nothing is opened, so the caller takes its success path.
bool PlatformBridgeForEditor::JumpOtherApp(const std::string&) { return true; }
// The list form gives no map at all, so the optional must be tested before a look-up; the single
// form below plainly answers that the app is not installed.
std::optional<std::map<std::string, bool>> PlatformBridgeForEditor::CheckAppInstall(const std::vector<std::string>&) {
    return std::nullopt;
}
bool PlatformBridgeForEditor::CheckAppInstall(const std::string&) { return false; }
bool PlatformBridgeForEditor::CheckFileIsExist(const std::string&) { return false; }
bool PlatformBridgeForEditor::IsHaveSim() { return true; }
bool PlatformBridgeForEditor::IsDevelepMode() { return false; }
void PlatformBridgeForEditor::BanScreenshot() {}
void PlatformBridgeForEditor::OpenScreenshot() {}
void PlatformBridgeForEditor::ShowWeb(const std::string&) {}
void PlatformBridgeForEditor::InstallAPKByLocalPath(const std::string&) {}
std::optional<std::vector<LocalApkFileInfo>> PlatformBridgeForEditor::GetLocalAPKFileInfo(std::int64_t) {
    return std::nullopt;
}

// Logs in with the fixed development record after a random delay. A null request leaves only the
// log line.
void PlatformBridgeForEditor::LoginPlatform(std::shared_ptr<LoginPlatformInfo> info) {
    LogUtil::Log(Tagged("::LoginPL->"));
    if (!info) return;
    fw::TimeManager::StartDelay(RandomDelay(), [info] {
        // The account is looked up when the timer fires, not when the login is asked for. The cast
        // also gives null if there is no account or it is of another class, and then nothing is
        // bound and LoginSuccess does not run.
        auto* account = dynamic_cast<UserAccount*>(PL::Account());
        if (!account) return;
        account->BindPlatformData(info->PlatformType, std::make_shared<PlatformData>(PLCommonConfig::DebugPlatform));
        // Reads the data back from the account, so the callback gets what is now stored under that
        // platform type.
        info->LoginSuccess.Invoke(account->GetPlatformData(info->PlatformType));
    });
}

void PlatformBridgeForEditor::EnterGameFlag() {}
// Both A/B requests are dropped without a callback.
void PlatformBridgeForEditor::GetABTestGroup(std::shared_ptr<ABTestGroupInfo>) {}
void PlatformBridgeForEditor::GetABTestConfig(std::shared_ptr<ABTestConfigInfo>) {}
void PlatformBridgeForEditor::ReportTransformLevel(int) {}
void PlatformBridgeForEditor::OpenAgreement(const std::string&) {}
void PlatformBridgeForEditor::ReportSafeData() {}
void PlatformBridgeForEditor::SyncEcpmAve(float) {}
std::optional<std::string> PlatformBridgeForEditor::GetUserCity() { return std::nullopt; }
// Fixed answer, so code that depends on it takes the ad user's path in the editor.
bool PlatformBridgeForEditor::IsAdUser() { return true; }
bool PlatformBridgeForEditor::Logout() { return false; }
bool PlatformBridgeForEditor::IsShumengDangerUser() { return false; }
bool PlatformBridgeForEditor::FeedBack() { return false; }

// The event goes to the log only, as name and properties: "open" with "{}" ends the line as "open
// : {}".
void PlatformBridgeForEditor::reportEventByShenCe(const std::string& eventName, const std::string& eventProp) {
    LogUtil::Log(Tagged("::reportEvent->打点数据上报:") + eventName + " : " + eventProp);
}

// The banner calls log the request's class name where most other ad calls log its code; a null
// request logs an empty name.
void PlatformBridgeForEditor::LoadBannerAd(std::shared_ptr<BannerAdInfo> info) {
    LogUtil::Log(lang::Format("{0}::LoadBannerAd-> {1}", TAG, ClassName(info)));
}
// Stays false even after ShowBannerAd, since that call only logs.
bool PlatformBridgeForEditor::IsBannerAdShowing(std::shared_ptr<BannerAdInfo>) { return false; }
void PlatformBridgeForEditor::ShowBannerAd(std::shared_ptr<BannerAdInfo> info) {
    LogUtil::Log(lang::Format("{0}::ShowBannerAd-> {1}", TAG, ClassName(info)));
}
void PlatformBridgeForEditor::HideBannerAd(std::shared_ptr<BannerAdInfo> info) {
    LogUtil::Log(lang::Format("{0}::HideBannerAd-> {1}", TAG, ClassName(info)));
}
std::optional<std::vector<AdPlayInfo>> PlatformBridgeForEditor::GetBannerLoadedInfo() { return std::nullopt; }

// Loading always succeeds, three scaled seconds later. The request is logged before the null test,
// so a null one still leaves a line with an empty code.
void PlatformBridgeForEditor::LoadInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) {
    LogUtil::Log(Tagged("::LoadInterstitialAd-> ") + CodeOf(info));
    if (!info) return;
    fw::TimeManager::StartDelay(kInterstitialLoadSeconds, [info] { info->LoadSuccess.Invoke(); });
}
// Close is the only callback that runs, six scaled seconds after the call. A preceding load is not
// checked for.
void PlatformBridgeForEditor::ShowInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) {
    LogUtil::Log(Tagged("::ShowInterstitialAd-> ") + CodeOf(info));
    if (!info) return;
    fw::TimeManager::StartDelay(kInterstitialShowSeconds, [info] { info->Close.Invoke(); });
}
// Also nullopt after LoadSuccess has run, because loading records nothing.
std::optional<std::vector<AdPlayInfo>> PlatformBridgeForEditor::GetInterstitialLoadedInfo() { return std::nullopt; }

void PlatformBridgeForEditor::ShowSplashAd(std::shared_ptr<SplashAdInfo> info) {
    LogUtil::Log(Tagged("::ShowSplashAd-> ") + CodeOf(info));
}
std::optional<std::vector<AdPlayInfo>> PlatformBridgeForEditor::GetSplashLoadedInfo() { return std::nullopt; }

void PlatformBridgeForEditor::LoadRewardVideoAd(std::shared_ptr<RewardAdInfo> info) {
    LogUtil::Log(Tagged("::LoadRewardVideoAd-> ") + CodeOf(info));
}

// Plays a rewarded video as a timer: all callbacks run together when the twelve seconds are over,
// Start included. The null test comes first here because the code is read directly from the
// request.
void PlatformBridgeForEditor::ShowRewardedVideoAd(std::shared_ptr<RewardAdInfo> info) {
    if (!info) return;
    const std::optional<std::string> id = info->Code;
    LogUtil::Log(Tagged("::createRewardedVideoAd->播放视频广告: ") + lang::json::Write(SimulatedVideoWire{id}));
    fw::TimeManager::StartDelay(kVideoSeconds, [info] {
        info->Start.Invoke();
        info->Reward.Invoke();
        info->End.Invoke();
        info->Close.Invoke();
        // The request's own callback gets a default record; the ecpm drawn below goes to the rule
        // alone.
        info->AdPlayInfo.Invoke(AdPlayInfo{});
        AdPlayInfo record;
        const auto& range = PLCommonConfig::EditDebugEcpm;
        // With equal bounds the value is taken as it is, without asking the generator: 50 and 50
        // give 50.
        record.ecpm = range[0] == range[1] ? range[0] : engine::Random::Range(range[0], range[1]);
        record.adSourceType = 1;
        if (IRule* rule = PL::Rule()) rule->ReportAdInfo(record, false);
    });
}

void PlatformBridgeForEditor::ShowCustomtoast(const std::string&, const std::string&) {}
void PlatformBridgeForEditor::ShowVideoToast(const std::string&) {}
std::optional<std::vector<AdPlayInfo>> PlatformBridgeForEditor::GetRewardLoadedInfo() { return std::nullopt; }

// Full-screen and express ads are only logged; none of their callbacks run.
void PlatformBridgeForEditor::LoadFullScreenVideoAd(std::shared_ptr<FullVideoAdInfo> info) {
    LogUtil::Log(Tagged("::LoadFullScreenVideoAd-> ") + CodeOf(info));
}
void PlatformBridgeForEditor::ShowFullScreenVideo(std::shared_ptr<FullVideoAdInfo> info) {
    LogUtil::Log(Tagged("::ShowFullScreenVideo-> ") + CodeOf(info));
}
void PlatformBridgeForEditor::LoadExpressAd(std::shared_ptr<ExpressAdInfo> info) {
    LogUtil::Log(Tagged("::LoadExpressAd-> ") + CodeOf(info));
}
void PlatformBridgeForEditor::ShowExpressAd(std::shared_ptr<ExpressAdInfo> info) {
    LogUtil::Log(Tagged("::ShowExpressAd-> ") + CodeOf(info));
}
void PlatformBridgeForEditor::HideExpressAd(std::shared_ptr<ExpressAdInfo> info) {
    LogUtil::Log(lang::Format("{0}::HideExpressAd-> {1}", TAG, ClassName(info)));
}
std::optional<std::vector<AdPlayInfo>> PlatformBridgeForEditor::GetExpressLoadedInfo() { return std::nullopt; }

}  // namespace game
