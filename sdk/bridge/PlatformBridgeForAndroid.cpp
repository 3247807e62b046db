/*
 * Turns game-side requests into static calls on the host's Java class and brings the host's
 * answers back to the caller. Three routes are used: a call whose result is returned at once, a
 * call whose answer arrives later through a handler registered with the native listener, and, for
 * downloads, handlers that pass the answer on as queued events. Request objects are held by shared
 * pointer inside the handlers, so their callbacks stay alive until the reply comes. Arguments and
 * replies travel as plain text, JSON or simple values, and replies that cannot be read are logged
 * or come back as an empty optional.
 */
#include "sdk/bridge/PlatformBridgeForAndroid.h"

#include <charconv>
#include <exception>
#include <utility>

#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "lang/Json.h"
#include "sdk/facade/LogMask.h"
#include "sdk/facade/QueueEvent.h"
#include "sdk/user/UserAccount.h"

namespace game {

using fw::LogUtil;
using lang::json::Json;

namespace {

// The JSON form of a generic command: the reply number stays behind, and a callback has no JSON form.
struct CallBridgeWire {
    std::optional<std::string> cmd;
    std::optional<std::string> param;
    // Both callers fill this with nullptr, so the request's own callback is kept on this side and
    // only a null stands in its place.
    Json Success;
};
JSON_RECORD(CallBridgeWire, cmd, param, Success);

// A decimal int as the host writes it, blanks around it allowed; nullopt for anything else.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus has to be dropped
    // first: " +42 " becomes "42" and gives 42.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" and "1 2" give nullopt although 12 and 1 were read.
    // A number outside the range of int sets ec and gives nullopt as well.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

PlatformBridgeForAndroid::PlatformBridgeForAndroid() : PlatformBridgeForAndroid(std::string(TAG)) {}

// Derived bridges choose the tag of their log lines here, while the Java class stays the same for
// all of them.
PlatformBridgeForAndroid::PlatformBridgeForAndroid(std::string tag)
    : tag_(std::move(tag)), bridgeAJC(std::string(kJavaClass)) {}

// Works on a copy, so tag_ stays unchanged and can begin the next line too.
std::string PlatformBridgeForAndroid::Tagged(std::string_view rest) const {
    std::string text = tag_;
    text += rest;
    return text;
}

// Only writes the log line. The caller must still return by itself, with whatever value means
// failure there.
void PlatformBridgeForAndroid::Refuse() const { LogUtil::LogError(Tagged("参数不能为null")); }

// Static, so the login handlers can reach the listener without capturing the bridge.
NativeListener* PlatformBridgeForAndroid::Listener() { return NativeListener::Instance(); }

std::optional<PackageInfo> PlatformBridgeForAndroid::GetPackInfo(const std::string& packageName) {
    std::optional<std::string> reply = bridgeAJC.CallStaticString("pl_jsbridge_getPackInfo", packageName);
    // Stands as the error text when the host returns null, because Read is then skipped and
    // nothing overwrites it.
    std::string error = "the reply is null";
    std::optional<PackageInfo> info = reply ? lang::json::Read<PackageInfo>(*reply, &error) : std::nullopt;
    if (!info)
        LogUtil::LogError(Tagged("::getPackInfo->json解析错误 ") + error + MaskSecrets(reply.value_or("")));
    return info;
}

// Sends a command whose answer comes later, under a reply name ending in the request's number.
// With the counter at 0, the request gets index 0, its handler is registered as
// "pl_jsbridge_callbridgeback_0", and the next request gets 1.
void PlatformBridgeForAndroid::CallBridge(std::shared_ptr<CallBridgeInfo> info) {
    if (!info) {
        Refuse();
        return;
    }
    info->index = _callbridgeIndex;
    std::string json;
    // An exception while the text is built ends the request here: the host hears nothing and the
    // counter keeps its value.
    try {
        json = lang::json::Dump(lang::json::ToJson(CallBridgeWire{info->cmd, info->param, nullptr}));
    } catch (const std::exception& e) {
        LogUtil::LogError(Tagged("::callBridge->Json参数错误") + e.what());
        return;
    }
    if (json.empty()) {
        Refuse();
        return;
    }
    bridgeAJC.CallStatic("pl_jsbridge_callbridge", json);
    // The number is not part of the JSON, so the counter moves on only for requests that were
    // handed to the host. A refused request leaves its number to the next one.
    ++_callbridgeIndex;
    // A separate copy for the handler: if the same info is sent again, info->index changes, but
    // the earlier handler still logs the number it was registered under.
    const std::string index = std::to_string(info->index);
    Listener()->AddSingleCallBack(
        "pl_jsbridge_callbridgeback_" + index, [this, info, index](const std::string& param) {
            LogUtil::Log(Tagged("::pl_jsbridge_callbridgeback_") + index + "->参数: " + MaskSecrets(param));
            info->Success.Invoke(param);
        });
}

// The counterpart of CallBridge for commands answered at once: the reply is the return value, so
// no number is taken, no handler is registered and info->Success is not invoked here. A nullopt
// can mean a null request, a failed or empty JSON text, or a null answer from the host.
std::optional<std::string> PlatformBridgeForAndroid::CallBridgeDirect(std::shared_ptr<CallBridgeInfo> info) {
    if (!info) {
        Refuse();
        return std::nullopt;
    }
    std::string json;
    try {
        json = lang::json::Dump(lang::json::ToJson(CallBridgeWire{info->cmd, info->param, nullptr}));
    } catch (const std::exception& e) {
        LogUtil::LogError(Tagged("::callBridgeDirect->Json参数错误") + e.what());
        return std::nullopt;
    }
    if (json.empty()) {
        Refuse();
        return std::nullopt;
    }
    std::optional<std::string> reply = bridgeAJC.CallStaticString("pl_jsbridge_callbridgedirect", json);
    LogUtil::Log(Tagged("::callBridgeDirect->参数: ") + MaskSecrets(json) +
                 " result:" + MaskSecrets(reply.value_or("")));
    return reply;
}

void PlatformBridgeForAndroid::ShowToast(const std::string& txt) {
    if (txt.empty()) {
        // An empty text counts as a warning here, not as a refused argument, and the host is not
        // called.
        LogUtil::LogWaring(Tagged("::ShowToast->传入数据为null"));
        return;
    }
    LogUtil::Log(Tagged("::ShowToast->") + txt);
    bridgeAJC.CallStatic("pl_jsbridge_showtoast", txt);
}

void PlatformBridgeForAndroid::Exit() { bridgeAJC.CallStatic("pl_jsbridge_exitgame", "0"); }

void PlatformBridgeForAndroid::Vibrate(int time) {
    // The duration goes out as decimal text, so 50 is sent as "50". ReportTransformLevel, in
    // contrast, passes its int as it is.
    bridgeAJC.CallStatic("pl_jsbridge_vibrate", std::to_string(time));
}

void PlatformBridgeForAndroid::SetClipboardData(std::shared_ptr<SetClipboardInfo> info) {
    if (!info) {
        Refuse();
        return;
    }
    // The reply name is fixed and carries nothing of the request. The handler is registered before
    // the host is called, so that even a quick answer finds it.
    Listener()->AddSingleCallBack("pl_jsbridge_clipback", [this, info](const std::string& param) {
        LogUtil::Log(Tagged("::SetClipboardData: ") + MaskSecrets(param));
        // The host answers with a bare word, compared exactly. On "success" the player sees the
        // toast before the callback runs; a word other than these two runs neither callback.
        if (param == "success") {
            ShowToast("复制成功");
            info->Success.Invoke();
        } else if (param == "fail") {
            info->Fail.Invoke();
        }
    });
    bridgeAJC.CallStatic("pl_jsbridge_setclipboarddata", info->data);
}

std::optional<std::string> PlatformBridgeForAndroid::GetClipboardData() {
    return bridgeAJC.CallStaticString("pl_jsbridge_getClipboardContent");
}

// Passes the host's text on unparsed as the event's argument, so whoever listens for the event
// gets the failure, not the object that asked for the download.
void PlatformBridgeForAndroid::OnDownloadFail(const std::string& param) {
    LogUtil::Log(Tagged("::DownloadApp::downloadFail appid ") + param);
    QueueEvent(fw::PL_PLATFORM_DOWNLOADAPP_FAIL, param);
}

void PlatformBridgeForAndroid::OnDownloadProgress(const std::string& param) {
    LogUtil::Log(Tagged("::DownloadApp::Progress-> ") + MaskSecrets(param));
    std::string error;
    std::optional<DownLoadAppProgressInfo> progress =
        lang::json::Read<DownLoadAppProgressInfo>(param, &error);
    // Progress that cannot be parsed is logged and dropped, so listeners of the event receive only
    // a complete DownLoadAppProgressInfo.
    if (!progress) {
        LogUtil::LogError(Tagged("::pl_jsbridge_downloadprogress->(error)json解析错误 ") + error +
                          MaskSecrets(param));
        return;
    }
    QueueEvent(fw::PL_PLATFORM_DOWNLOADAPP_PROGRESS, *progress);
}

// The request serves only to build the JSON. Failure and progress come back through the two member
// handlers as events, so nothing from info is captured and it need not outlive this call.
void PlatformBridgeForAndroid::DownloadApp(std::shared_ptr<DownLoadAppInfo> info) {
    // Built from an object and a member function instead of a lambda, which is what lets the
    // handlers of two downloads compare equal.
    Listener()->AddSingleCallBack("pl_jsbridge_downloadfail",
                                  {this, &PlatformBridgeForAndroid::OnDownloadFail});
    Listener()->AddSingleCallBack("pl_jsbridge_downloadprogress",
                                  {this, &PlatformBridgeForAndroid::OnDownloadProgress});
    // A null request goes out as the JSON null.
    std::string json = info ? lang::json::Write(*info) : lang::json::Dump(Json(nullptr));
    if (json.empty()) {
        Refuse();
        return;
    }
    bridgeAJC.CallStatic("pl_jsbridge_downloadgame", json);
    LogUtil::Log(Tagged("::DownloadApp-> ") + MaskSecrets(json));
}

// The result false covers two cases: an empty appid, which is refused without asking the host, and
// a false answer from the host itself.
bool PlatformBridgeForAndroid::JumpOtherApp(const std::string& appid) {
    if (appid.empty()) {
        Refuse();
        return false;
    }
    return bridgeAJC.CallStaticBool("pl_jsbridge_jumpotherapp", appid);
}

// Asks about several packages in one call. The list goes out as a JSON array such as ["a","b"],
// and an answer like {"a":true,"b":false} becomes the map. A nullopt means there was no usable
// answer (empty list, null reply or unreadable JSON) and must not be taken for "not installed".
std::optional<std::map<std::string, bool>> PlatformBridgeForAndroid::CheckAppInstall(
    const std::vector<std::string>& pkgnamelist) {
    if (pkgnamelist.empty()) {
        LogUtil::LogWaring(Tagged("::CheckAppInstall-> 包名为null"));
        return std::nullopt;
    }
    std::optional<std::string> reply =
        bridgeAJC.CallStaticString("pl_jsbridge_checkappinstall", lang::json::Write(pkgnamelist));
    if (!reply) return std::nullopt;
    return lang::json::Read<std::map<std::string, bool>>(*reply);
}

// The single-package form uses a different host method with a plain yes or no, so no JSON is
// involved and an empty name is passed on unchecked.
bool PlatformBridgeForAndroid::CheckAppInstall(const std::string& pkgName) {
    return bridgeAJC.CallStaticBool("pl_jsbridge_checkAppIsInstall", pkgName);
}

bool PlatformBridgeForAndroid::CheckFileIsExist(const std::string& path) {
    return bridgeAJC.CallStaticBool("pl_jsbridge_checkFileIsExist", path);
}

bool PlatformBridgeForAndroid::IsHaveSim() { return bridgeAJC.CallStaticBool("pl_jsbridge_checkIsHaveSim"); }

bool PlatformBridgeForAndroid::IsDevelepMode() {
    return bridgeAJC.CallStaticBool("pl_jsbridge_checkIsDevelepMode");
}

// Banning and allowing screenshots share one host method and differ only in the flag: true is sent
// here, false in OpenScreenshot.
void PlatformBridgeForAndroid::BanScreenshot() {
    LogUtil::Log(Tagged("::banScreenshot->: "));
    bridgeAJC.CallStatic("pl_jsbridge_openScreenshot", true);
}

void PlatformBridgeForAndroid::OpenScreenshot() {
    LogUtil::Log(Tagged("::openScreenshot->: "));
    bridgeAJC.CallStatic("pl_jsbridge_openScreenshot", false);
}

void PlatformBridgeForAndroid::ShowWeb(const std::string& url) {
    if (url.empty()) {
        Refuse();
        return;
    }
    bridgeAJC.CallStatic("pl_jsbridge_showWeb", url);
}

void PlatformBridgeForAndroid::InstallAPKByLocalPath(const std::string& path) {
    if (path.empty()) {
        Refuse();
        return;
    }
    bridgeAJC.CallStatic("pl_jsbridge_installapkbypath", path);
}

// The start time is sent as decimal text, so the full 64-bit value is kept. A null reply and one
// that does not parse both give nullopt, whereas an empty JSON array gives an empty vector.
std::optional<std::vector<LocalApkFileInfo>> PlatformBridgeForAndroid::GetLocalAPKFileInfo(
    std::int64_t begintime) {
    std::optional<std::string> reply =
        bridgeAJC.CallStaticString("pl_jsbridge_getdownloadapkinfo", std::to_string(begintime));
    LogUtil::Log(Tagged("::getAPKDownloadInfo->: ") + MaskSecrets(reply.value_or("")));
    if (!reply) return std::nullopt;
    return lang::json::Read<std::vector<LocalApkFileInfo>>(*reply);
}

// Starts a login that ends in one of two replies. Both handlers are registered under fixed names
// before the host is called, and the one that gets a readable answer withdraws the other after
// running the caller's callback.
void PlatformBridgeForAndroid::LoginPlatform(std::shared_ptr<LoginPlatformInfo> info) {
    if (!info) {
        Refuse();
        return;
    }
    Listener()->AddSingleCallBack("pl_jsbridge_logincomplete", [info](const std::string& param) {
        std::optional<PlatformData> read = lang::json::Read<PlatformData>(param);
        // An unreadable answer stops here: the account stays as it was, no callback runs and the
        // error handler remains registered.
        if (!read) return;
        auto data = std::make_shared<PlatformData>(std::move(*read));
        // The type comes from the request, replacing whatever the reply may have held, so the data
        // agrees with the key it is bound under.
        data->type = info->PlatformType;
        // PL::Account() gives a more general type, and binding needs UserAccount. The cast yields
        // null if there is no account or it is of another class, and both cases are handled below.
        auto* account = dynamic_cast<UserAccount*>(PL::Account());
        if (account) account->BindPlatformData(info->PlatformType, data);
        // With an account, the caller receives what the account holds after binding; without one,
        // it receives the data just read.
        info->LoginSuccess.Invoke(account ? account->GetPlatformData(info->PlatformType) : data);
        Listener()->RemoveCallBack("pl_jsbridge_loginerror", nullptr);
    });
    Listener()->AddSingleCallBack("pl_jsbridge_loginerror", [info](const std::string& param) {
        std::optional<int> code = ParseInt(param);
        // An error code that is not a whole number is dropped without running LoginError.
        if (!code) return;
        info->LoginError.Invoke(*code);
        Listener()->RemoveCallBack("pl_jsbridge_logincomplete", nullptr);
    });
    bridgeAJC.CallStatic("pl_jsbridge_loginplatform", info->PlatformType);
}

void PlatformBridgeForAndroid::EnterGameFlag() { bridgeAJC.CallStatic("pl_jsbridge_enterGame"); }

void PlatformBridgeForAndroid::GetABTestGroup(std::shared_ptr<ABTestGroupInfo> info) {
    if (!info || info->experimentId.empty()) {
        Refuse();
        return;
    }
    const std::string experimentId = info->experimentId;
    // The experiment's id is part of the reply name, so requests for different experiments do not
    // share a handler: "exp7" is answered under "pl_jsbridge_getabtestgroupback_exp7".
    Listener()->AddSingleCallBack("pl_jsbridge_getabtestgroupback_" + experimentId,
                                  [this, info, experimentId](const std::string& param) {
                                      LogUtil::Log(Tagged("::pl_jsbridge_getabtestgroupback_->: ") +
                                                   experimentId + " " + MaskSecrets(param));
                                      // The group must be a whole number: " 2 " invokes Success
                                      // with 2, while "A" or an empty text is only logged.
                                      if (std::optional<int> group = ParseInt(param))
                                          info->Success.Invoke(*group);
                                  });
    bridgeAJC.CallStatic("pl_jsbridge_getABTestGroup", experimentId);
    LogUtil::Log(Tagged("::getABTestGroup->: ") + experimentId);
}

void PlatformBridgeForAndroid::GetABTestConfig(std::shared_ptr<ABTestConfigInfo> info) {
    if (!info) {
        Refuse();
        return;
    }
    Listener()->AddSingleCallBack("pl_jsbridge_getabtestconfigback", [this, info](const std::string& param) {
        LogUtil::Log(Tagged("::pl_jsbridge_getabtestconfigback->: ") + MaskSecrets(param));
        // Success receives the whole list at once. A reply that does not parse as a list leaves it
        // uncalled, and the log line above is the trace of it.
        if (auto list = lang::json::Read<std::vector<ABTestConfigBean>>(param)) info->Success.Invoke(*list);
    });
    bridgeAJC.CallStatic("pl_jsbridge_getABTestConfig");
    LogUtil::Log(Tagged("::GetABTestConfig->: "));
}

void PlatformBridgeForAndroid::ReportTransformLevel(int scene) {
    bridgeAJC.CallStatic("pl_jsbridge_reporttransformlevel", scene);
}

void PlatformBridgeForAndroid::OpenAgreement(const std::string& scene) {
    if (scene.empty()) {
        Refuse();
        return;
    }
    bridgeAJC.CallStatic("pl_jsbridge_openAgreement", scene);
}

void PlatformBridgeForAndroid::ReportSafeData() { bridgeAJC.CallStatic("pl_jsbridge_reportCashSafeData"); }

void PlatformBridgeForAndroid::SyncEcpmAve(float ecpmAve) {
    bridgeAJC.CallStatic("pl_jsbridge_syncEcpmAve", ecpmAve);
}

std::optional<std::string> PlatformBridgeForAndroid::GetUserCity() {
    return bridgeAJC.CallStaticString("pl_jsbridge_getUserCity");
}

bool PlatformBridgeForAndroid::IsAdUser() { return bridgeAJC.CallStaticBool("pl_jsbridge_checkIsAdUser"); }

bool PlatformBridgeForAndroid::Logout() { return bridgeAJC.CallStaticBool("pl_jsbridge_logout"); }

bool PlatformBridgeForAndroid::IsShumengDangerUser() {
    return bridgeAJC.CallStaticBool("pl_jsbridge_checkIsShumengDangerUser");
}

bool PlatformBridgeForAndroid::FeedBack() { return bridgeAJC.CallStaticBool("pl_jsbridge_feedback"); }

void PlatformBridgeForAndroid::reportEventByShenCe(const std::string& eventName,
                                                   const std::string& eventProp) {
    // Logged before the name is checked, so a report refused for its empty name still leaves its
    // properties in the log.
    LogUtil::Log(Tagged("::reportEvent->打点数据上报:") + eventName + " : " + MaskSecrets(eventProp));
    if (eventName.empty()) {
        Refuse();
        return;
    }
    // Name and properties go as two separate texts. Only the name is required; empty properties
    // are passed on as they are.
    bridgeAJC.CallStatic("pl_jsbridge_reportEvent_ShenCe", eventName, eventProp);
}

void PlatformBridgeForAndroid::ShowCustomtoast(const std::string& message, const std::string& title) {
    // Both texts are required, and the host takes the message first and the title second.
    if (message.empty() || title.empty()) {
        Refuse();
        return;
    }
    LogUtil::Log(Tagged("::ShowCustomtoast->") + message);
    bridgeAJC.CallStatic("pl_jsbridge_showCustomtoast", message, title);
}

void PlatformBridgeForAndroid::ShowVideoToast(const std::string& message) {
    if (message.empty()) {
        Refuse();
        return;
    }
    LogUtil::Log(Tagged("::ShowVideoToast->") + message);
    bridgeAJC.CallStatic("pl_jsbridge_showVideoToast", message);
}

}  // namespace game
