/*
 * Loads, shows and hides the ad kinds through the host and routes its replies to the callbacks of
 * the request. A constant table per kind holds the host methods and reply names, so the load and
 * show steps are written once as templates and the public methods mostly supply a table and a JSON
 * record. Replies are matched to requests by the slot code at the end of the reply name. A show
 * reply is either a word that maps to a callback or a JSON impression, which is also reported to
 * the rule object. Banner handlers and HideBannerAd share a map of showing flags, while splash ads
 * register no handler when shown.
 */
#include "sdk/bridge/PlatformBridgeForAndroid.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "lang/Json.h"
#include "sdk/bridge/AdReplyWords.h"
#include "sdk/facade/IPLGame.h"
#include "sdk/facade/LogMask.h"
#include "sdk/facade/QueueEvent.h"
#include "sdk/rule/IRule.h"
#include "sdk/user/IAccount.h"

namespace game {

using fw::LogUtil;

namespace {

// ---- the JSON texts of the ad calls, keys in the order the host reads them

// The slot code goes as it stands: an empty one is the empty text, not null.
struct AdIdWire {
    std::string id;
};
JSON_RECORD(AdIdWire, id);

// The wire records are filled by position in the show methods, so a field added or moved here has
// to be matched there.
struct BannerShowWire {
    std::string id;
    int top = 0;
};
JSON_RECORD(BannerShowWire, id, top);

struct InterstitialShowWire {
    std::string id;
    // Filled from AccountEcpmAve(), so it is 0 when there is no account.
    double sixart = 0;
    bool forceShow = false;
    int gamelevel = 0;
    int videoCount = 0;
};
JSON_RECORD(InterstitialShowWire, id, sixart, forceShow, gamelevel, videoCount);

struct SplashShowWire {
    std::string id;
    float minEcpm = 0;
    double sixart = 0;
    int type = 0;
    int delay = 0;
};
JSON_RECORD(SplashShowWire, id, minEcpm, sixart, type, delay);

struct RewardShowWire {
    std::string id;
    // Title and message are optional, so an absent text stays distinct from an empty one, unlike
    // the id, which is always a text.
    std::optional<std::string> title;
    std::optional<std::string> message;
};
JSON_RECORD(RewardShowWire, id, title, message);

struct ExpressShowWire {
    std::string id;
    float scaleX = 0;
    float scaleY = 0;
    int top = 0;
};
JSON_RECORD(ExpressShowWire, id, scaleX, scaleY, top);

// Only "cmd" of an impression message tells what it is.
struct ImpressionCmd {
    std::optional<std::string> cmd;
};
JSON_RECORD(ImpressionCmd, cmd);

}  // namespace

// Defined outside the unnamed namespace because the class header declares this same type. The
// header knows only its name, so the templates that read its fields are defined in this file.
struct AdKindNames {
    // Passed to LoadActionOf and ShowActionOf together with the reply, so the meaning of a word
    // can depend on the kind.
    AdKind kind;
    const char* loadCall;
    // A prefix, not a full name: the slot code is appended, so a banner with code "b1" gets its
    // load reply under "pl_jsbridge_loadbannerback_b1". The show reply name is built the same way.
    const char* loadReply;
    const char* loadEventWord;  // addLoad<word>Event
    const char* showCall;
    const char* showReply;
    const char* showKind;      // <tag>Show<kind>::callback
    const char* impressionOp;  // <tag>::<op>::default->
};

namespace {

// The tables are filled by position, and all fields but the first are plain texts, so swapping two
// of them would still compile and send calls or replies to the wrong name. They live as long as
// the program, which the reply handlers rely on.
constexpr AdKindNames kBanner{AdKind::Banner,
                              "pl_jsbridge_loadbannerad",
                              "pl_jsbridge_loadbannerback_",
                              "Banner",
                              "pl_jsbridge_showbannerad",
                              "pl_jsbridge_showbannerback_",
                              "BannerAd",
                              "ShowBannerAd"};
constexpr AdKindNames kInterstitial{AdKind::Interstitial,
                                    "pl_jsbridge_loadinterstitialad",
                                    "pl_jsbridge_loadinterstitialback_",
                                    "Interstitial",
                                    "pl_jsbridge_showinterstitialad",
                                    "pl_jsbridge_showinterstitialback_",
                                    "InterstitialAd",
                                    "ShowInterstitialAd"};
// Two behaviours hang on this kind: a successful load also queues the preload event, and a failed
// impression shows a toast.
constexpr AdKindNames kReward{AdKind::RewardedVideo,
                              "pl_jsbridge_loadrewardvideoad",
                              "pl_jsbridge_loadrewardvideoback_",
                              "Reward",
                              "pl_jsbridge_showrewardvideo",
                              "pl_jsbridge_showrewardvideoback_",
                              "RewardedVideoAd",
                              "showRewardedVideoAd"};
constexpr AdKindNames kFullVideo{AdKind::FullScreenVideo,
                                 "pl_jsbridge_loadfullscreenvideo",
                                 "pl_jsbridge_loadfullscreenvideoback_",
                                 "FullVideo",
                                 "pl_jsbridge_showfullscreenvideo",
                                 "pl_jsbridge_showfullscreenvideoback_",
                                 "FullScreenVideo",
                                 "ShowFullScreenVideo"};
constexpr AdKindNames kExpress{AdKind::Express,
                               "pl_jsbridge_loadexpressad",
                               "pl_jsbridge_loadexpressback_",
                               "Express",
                               "pl_jsbridge_showexpressad",
                               "pl_jsbridge_showexpressback_",
                               "ExpressAd",
                               "ShowExpressAd"};

// Gives 0 when no account exists, so ads can be requested before there is one.
double AccountEcpmAve() {
    IAccount* account = PL::Account();
    return account ? account->EcpmAve() : 0;
}

// What an impression message held: a report, nothing to do, or a failure with its text.
struct Impression {
    // At most one of the two is set. Both empty means the message was readable but is not an
    // impression report.
    std::optional<AdPlayInfo> report;
    std::optional<std::string> error;
};

// Reads the text in two passes, first for "cmd" alone and then as a full AdPlayInfo. So
// {"cmd":"other"} gives an empty result without its other fields being judged, while text that is
// not valid JSON gives an error.
Impression ReadImpression(const std::string& param) {
    Impression result;
    std::string error;
    std::optional<ImpressionCmd> cmd = lang::json::Read<ImpressionCmd>(param, &error);
    if (!cmd) {
        result.error = error;
        return result;
    }
    // A message without "cmd" holds an empty optional, which differs from the word, so it too
    // counts as nothing to do and not as an error.
    if (cmd->cmd != "reportpkgname") return result;
    std::optional<AdPlayInfo> info = lang::json::Read<AdPlayInfo>(param, &error);
    if (!info) {
        result.error = error;
        return result;
    }
    result.report = std::move(*info);
    return result;
}

void Report(const AdPlayInfo& info) {
    // Without a rule object the report is dropped silently.
    if (IRule* rule = PL::Rule()) rule->ReportAdInfo(info, false);
}

// Maps an action to the callback of the same name. It is a template because the info types of the
// ad kinds are separate classes that share these callback names.
template <class Info>
void RunShowAction(ShowAction action, Info& info) {
    switch (action) {
        case ShowAction::Click:
            info.Click.Invoke();
            break;
        case ShowAction::Start:
            info.Start.Invoke();
            break;
        case ShowAction::End:
            info.End.Invoke();
            break;
        case ShowAction::Close:
            info.Close.Invoke();
            break;
        case ShowAction::Error:
            info.Error.Invoke();
            break;
        case ShowAction::Skip:
            info.Skip.Invoke();
            break;
        case ShowAction::Reward:
            // Checked at compile time, so info types without a Reward callback can use this
            // function too; for them the action does nothing.
            if constexpr (requires { info.Reward; }) info.Reward.Invoke();
            break;
        // MarkShowing and Impression are dealt with in ShowHandler before this function is
        // reached. They are listed, and no default is given, so that a compiler warning can point
        // here when an action is added.
        case ShowAction::Nothing:
        case ShowAction::MarkShowing:
        case ShowAction::Impression:
            break;
    }
}

}  // namespace

// ---- the shared steps of every kind

template <class Info>
NativeListener::NativeCallBack PlatformBridgeForAndroid::LoadHandler(const AdKindNames& kind,
                                                                     std::shared_ptr<Info> info) {
    // Copied, so the log line and the preload event keep the code the handler was registered
    // under, even if the request object is changed later.
    const std::string code = info->Code;
    // The handler outlives this call, so it keeps a pointer to the table. That is valid because
    // the tables are constants with static lifetime; a temporary table must not be passed in.
    const AdKindNames* names = &kind;
    return [this, names, info, code](const std::string& param) {
        const AdKindNames& kind = *names;
        LogUtil::Log(Tagged("::addLoad") + kind.loadEventWord + "Event(" + code + ")-> " +
                     MaskSecrets(param));
        switch (LoadActionOf(kind.kind, param)) {
            case LoadAction::Success:
                // Whoever asked for it: the start-up preload waits for the first one.
                if (kind.kind == AdKind::RewardedVideo) QueueEvent(fw::PL_PRELOAD_OVER, code);
                // Runs after the preload event has been queued for a rewarded video; other kinds
                // come straight here.
                info->LoadSuccess.Invoke();
                break;
            case LoadAction::Fail:
                info->LoadFail.Invoke();
                break;
            case LoadAction::Nothing:
                break;
        }
    };
}

// Common load path: check the request, build the JSON, register the reply handler, call the host.
// A request with code "b1" sends {"id":"b1"}. The operation name serves only the log line.
template <class Info>
void PlatformBridgeForAndroid::LoadAd(const AdKindNames& kind, std::string_view operation,
                                      std::shared_ptr<Info> info) {
    if (!info) {
        Refuse();
        return;
    }
    std::string json = lang::json::Write(AdIdWire{info->Code});
    if (json.empty()) {
        Refuse();
        return;
    }
    // Registered before the host is called, so a fast reply is not missed, and after the checks,
    // so a refused request leaves no handler behind.
    Listener()->AddSingleCallBack(kind.loadReply + info->Code, LoadHandler(kind, info));
    LogUtil::Log(Tagged("::") + std::string(operation) + "->加载广告: " + MaskSecrets(json));
    bridgeAJC.CallStatic(kind.loadCall, json);
}

// The handler of a show reply: a word, or an impression message.
template <class Info>
NativeListener::NativeCallBack PlatformBridgeForAndroid::ShowHandler(const AdKindNames& kind,
                                                                     std::shared_ptr<Info> info) {
    const std::string code = info->Code;
    const AdKindNames* names = &kind;
    return [this, names, info, code](const std::string& param) {
        const AdKindNames& kind = *names;
        LogUtil::Log(Tagged("Show") + kind.showKind + "::callback(" + code + ")-> " + MaskSecrets(param));
        // Sorts the reply into a word with a callback, the banner's showing mark, or a message to
        // be read as JSON.
        ShowAction action = ShowActionOf(kind.kind, param);
        if (action == ShowAction::MarkShowing) {
            // Only the flag is set, under the slot code, and no callback runs. IsBannerAdShowing
            // reads the flag and HideBannerAd clears it.
            bannerShowingObj[code] = true;
            return;
        }
        if (action != ShowAction::Impression) {
            RunShowAction(action, *info);
            return;
        }
        Impression impression = ReadImpression(param);
        if (impression.error) {
            LogUtil::LogError(Tagged("::") + kind.impressionOp + "::default->" + *impression.error);
            // Only for rewarded videos does the player get a message; for the other kinds a failed
            // impression shows up in the log alone.
            if (kind.kind == AdKind::RewardedVideo) ShowToast("视频加载中，请稍等哦~");
            return;
        }
        // Readable JSON with some other "cmd" ends here without a callback or a report.
        if (!impression.report) return;
        // Info types that have an AdPlayInfo callback hear of the impression first; the rule
        // object is told in either case.
        if constexpr (requires { info->AdPlayInfo; }) info->AdPlayInfo.Invoke(*impression.report);
        Report(*impression.report);
    };
}

// Common show path. The caller must have checked info for null already, as it is read here and was
// needed to build wire. The wire type differs by kind, which is why it is a template parameter.
template <class Info, class Wire>
void PlatformBridgeForAndroid::ShowAd(const AdKindNames& kind, std::string_view logPrefix,
                                      std::shared_ptr<Info> info, bool withLoadHandler, const Wire& wire) {
    // Registers the load reply again for the request being shown, so a load result that arrives
    // from now on reaches this object's callbacks and not those of an earlier load request.
    // Full-screen video passes false and leaves the handler from LoadAd in place.
    if (withLoadHandler) Listener()->AddSingleCallBack(kind.loadReply + info->Code, LoadHandler(kind, info));
    Listener()->AddSingleCallBack(kind.showReply + info->Code, ShowHandler(kind, info));
    std::string json = lang::json::Write(wire);
    if (json.empty()) {
        Refuse();
        return;
    }
    LogUtil::Log(Tagged(logPrefix) + MaskSecrets(json));
    bridgeAJC.CallStatic(kind.showCall, json);
}

// Reads the message as ShowHandler does, but has no request whose callbacks could run, so the rule
// object is the only receiver.
void PlatformBridgeForAndroid::OnSplashAdInfo(const std::string& param) {
    Impression impression = ReadImpression(param);
    if (impression.error) {
        LogUtil::LogError(Tagged("::ShowSplashAd::default->") + *impression.error);
        return;
    }
    if (impression.report) Report(*impression.report);
}

// Shared by the loaded-info getters, which differ only in the host method and the word in the log.
// A null reply and an unreadable one both give nullopt, while an empty JSON array gives an empty
// vector.
std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::LoadedInfo(const char* method,
                                                                            std::string_view operation) {
    std::optional<std::string> reply = bridgeAJC.CallStaticString(method);
    LogUtil::Log(Tagged("::") + std::string(operation) +
                 "->加载广告广告: " + MaskSecrets(reply.value_or("")));
    if (!reply) return std::nullopt;
    return lang::json::Read<std::vector<AdPlayInfo>>(*reply);
}

// ---- banner

void PlatformBridgeForAndroid::LoadBannerAd(std::shared_ptr<BannerAdInfo> info) {
    LoadAd(kBanner, "LoadBannerAd", std::move(info));
}

// With a request, answers for its slot alone; with null, answers whether any banner is showing.
bool PlatformBridgeForAndroid::IsBannerAdShowing(std::shared_ptr<BannerAdInfo> info) {
    if (info) {
        // Uses find and not the index operator, so asking about a banner that was never shown adds
        // no entry to the map.
        auto it = bannerShowingObj.find(info->Code);
        return it != bannerShowingObj.end() && it->second;
    }
    for (const auto& [code, showing] : bannerShowingObj)
        if (showing) return true;
    return false;
}

void PlatformBridgeForAndroid::ShowBannerAd(std::shared_ptr<BannerAdInfo> info) {
    if (!info) {
        Refuse();
        return;
    }
    // Built before ShowAd is entered, so the null check above has to come first. The other show
    // methods keep the same order.
    BannerShowWire wire{info->Code, info->Top};
    ShowAd(kBanner, "::ShowBannerAd->播放广告: ", info, true, wire);
}

// Hides one banner, or all of them when info is null: the host then gets an empty object, {}, in
// place of an id.
void PlatformBridgeForAndroid::HideBannerAd(std::shared_ptr<BannerAdInfo> info) {
    std::string json;
    if (info) {
        json = lang::json::Write(AdIdWire{info->Code});
        // The flag is cleared without waiting for the host, so IsBannerAdShowing gives false for
        // this slot as soon as the call returns.
        bannerShowingObj[info->Code] = false;
    } else {
        json = lang::json::Dump(lang::json::Json::object());
        // Entries are kept and only set to false. The loop variable must be a reference, or the
        // map itself would not change.
        for (auto& [code, showing] : bannerShowingObj) showing = false;
    }
    LogUtil::Log(Tagged("::HideBannerAd->关闭广告: ") + MaskSecrets(json));
    bridgeAJC.CallStatic("pl_jsbridge_closebannerad", json);
}

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::GetBannerLoadedInfo() {
    return LoadedInfo("pl_jsbridge_bannerloadedinfo", "GetBannerLoadedInfo");
}

// ---- interstitial

void PlatformBridgeForAndroid::LoadInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) {
    LoadAd(kInterstitial, "LoadInterstitialAd", std::move(info));
}

void PlatformBridgeForAndroid::ShowInterstitialAd(std::shared_ptr<InterstitialAdInfo> info) {
    if (!info) {
        Refuse();
        return;
    }
    IAccount* account = PL::Account();
    // The initializers follow the field order of InterstitialShowWire. Values that depend on the
    // account fall back to 0 when there is none.
    InterstitialShowWire wire{info->Code, AccountEcpmAve(), info->ForceShow,
                              account ? account->TodayVideoCount() : 0, PL::Game()->VideoCount()};
    ShowAd(kInterstitial, "::ShowInterstitialAd->播放广告: ", info, true, wire);
}

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::GetInterstitialLoadedInfo() {
    return LoadedInfo("pl_jsbridge_interstitialloadedinfo", "GetInterstitialLoadedInfo");
}

// ---- splash

void PlatformBridgeForAndroid::ShowSplashAd(std::shared_ptr<SplashAdInfo> info) {
    if (!info) {
        Refuse();
        return;
    }
    // Splash builds its own JSON and does not go through ShowAd, because there is no table of
    // names for this kind and no load or show reply to register.
    std::string json = lang::json::Write(
        SplashShowWire{info->Code, info->MinEcpm, AccountEcpmAve(), info->Type, info->Delay});
    if (json.empty()) {
        Refuse();
        return;
    }
    LogUtil::Log(Tagged("::ShowSplashAd->播放广告: ") + MaskSecrets(json));
    bridgeAJC.CallStatic("pl_jsbridge_showsplashad", json);
}

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::GetSplashLoadedInfo() {
    return LoadedInfo("pl_jsbridge_splashloadedinfo", "GetSplashLoadedInfo");
}

// ---- rewarded video

void PlatformBridgeForAndroid::LoadRewardVideoAd(std::shared_ptr<RewardAdInfo> info) {
    LoadAd(kReward, "LoadRewardVideoAd", std::move(info));
}

void PlatformBridgeForAndroid::ShowRewardedVideoAd(std::shared_ptr<RewardAdInfo> info) {
    if (!info) {
        Refuse();
        return;
    }
    // Title and message are handed over as they stand in the request, set or not.
    RewardShowWire wire{info->Code, info->Title, info->Message};
    ShowAd(kReward, "::createRewardedVideoAd->播放视频广告: ", info, true, wire);
}

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::GetRewardLoadedInfo() {
    return LoadedInfo("pl_jsbridge_getrewardloadedinfo", "getRewardLoadedInfo");
}

// ---- full-screen video

void PlatformBridgeForAndroid::LoadFullScreenVideoAd(std::shared_ptr<FullVideoAdInfo> info) {
    LoadAd(kFullVideo, "LoadFullScreenVideoAd", std::move(info));
}

void PlatformBridgeForAndroid::ShowFullScreenVideo(std::shared_ptr<FullVideoAdInfo> info) {
    if (!info) {
        Refuse();
        return;
    }
    // Needs nothing but the slot id, so it reuses the record of the load call.
    ShowAd(kFullVideo, "::ShowFullScreenVideo->播放广告: ", info, false, AdIdWire{info->Code});
}

// ---- express

void PlatformBridgeForAndroid::LoadExpressAd(std::shared_ptr<ExpressAdInfo> info) {
    LoadAd(kExpress, "LoadExpressAd", std::move(info));
}

void PlatformBridgeForAndroid::ShowExpressAd(std::shared_ptr<ExpressAdInfo> info) {
    if (!info) {
        Refuse();
        return;
    }
    ExpressShowWire wire{info->Code, info->ScaleX, info->ScaleY, info->Top};
    ShowAd(kExpress, "::ShowExpressAd->播放广告: ", info, true, wire);
}

// Follows HideBannerAd in sending the id, or {} when info is null, but keeps no showing flags, so
// there is no state to update here.
void PlatformBridgeForAndroid::HideExpressAd(std::shared_ptr<ExpressAdInfo> info) {
    std::string json =
        info ? lang::json::Write(AdIdWire{info->Code}) : lang::json::Dump(lang::json::Json::object());
    LogUtil::Log(Tagged("::HideExpressAd->关闭广告: ") + MaskSecrets(json));
    bridgeAJC.CallStatic("pl_jsbridge_closeexpressad", json);
}

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroid::GetExpressLoadedInfo() {
    return LoadedInfo("pl_jsbridge_expressloadedinfo", "GetExpressLoadedInfo");
}

}  // namespace game
