/*
 * Checks the traffic between the phone's bridge and the Java host in both directions. Outgoing,
 * one table runs an operation per row and compares the call that the scripted host recorded, and a
 * second table covers input that is refused before anything is sent. Incoming, the tests send
 * texts of the form method(argument) and check which handler runs, which event is queued or what
 * is bound to the account. HostSends carries such a message all the way through, and the login
 * tests add the account shared through PL.
 */
#include "sdk/bridge/PlatformBridgeForAndroid.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "platform/android/ScriptedHost.h"
#include "sdk/bridge/PlatformBridge.h"
#include "sdk/facade/PL.h"
#include "sdk/user/UserAccount.h"
#include "tests/game/sdk/SdkTestSupport.h"
#include "tests/support/World.h"

namespace {

using namespace game;
using android::CallKind;

// The Java class that every call in the HostCalls table must name.
constexpr const char* kClass = "com.plumo.rozovaz.bridge.NativeBridge";

class AndroidBridgeTest : public testing::Test {
protected:
    // The members are constructed before this body runs, so the host is complete when its address
    // is handed out. The listener's return value is dropped: the call is made so that the listener
    // is there before the first host message.
    AndroidBridgeTest() {
        sdktest::Bus();
        android::SetHost(&host);
        NativeListener::Instance();
    }

    // Host messages arrive at the next frame; the queued events at the event module's next turn.
    void HostSends(const std::string& text) {
        // The order matters: the handler runs during the step and may queue events, so a drain
        // placed before the step would miss them.
        host.Send(text);
        world.Step(1);
        sdktest::Drain();
    }

    // Declared first and therefore destroyed last, which keeps the world in place while the host
    // and the bridge are torn down.
    testsupport::World world;
    android::ScriptedHost host{"NativeListenerSingleton", "OnNativeListener"};
    // Each test gets its own bridge, so its command numbers start again at zero.
    PlatformBridgeForAndroid bridge;
};

// ---- what each non-ad operation asks of the host ----

struct CallCase {
    const char* name;
    // The operation's result is dropped here; this table looks only at the outgoing call, and
    // answers are tested further down.
    std::function<void(PlatformBridgeForAndroid&)> operation;
    std::string method;
    // The arguments written as text whatever their Java type, so the boolean true is "true" and
    // 29.9f is "29.9".
    std::vector<std::string> args;
    // The return type with which the Java method is called; Void means that no answer is expected.
    CallKind kind;
};

void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

// TestWithParam is itself a testing::Test, so combining it with this fixture would bring in that
// base twice. WithParamInterface adds the parameter alone.
class HostCalls : public AndroidBridgeTest, public testing::WithParamInterface<CallCase> {};

TEST_P(HostCalls, SendsTheMethodAndItsTexts) {
    const CallCase& c = GetParam();
    c.operation(bridge);
    // Exactly one call may go out, and the check also guards the index on the next line.
    ASSERT_EQ(host.Calls().size(), 1u);
    const android::Call& call = host.Calls()[0];
    EXPECT_EQ(call.className, kClass);
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(call.args, c.args);
    EXPECT_EQ(call.kind, c.kind);
    // Every argument is a Java string but those of the three calls that take a boolean, an int and
    // a float.
    using android::ArgKind;
    // A method that is not listed is expected to send text, even for a number: Vibrate and
    // GetLocalAPKFileInfo pass theirs as strings. A new operation with another argument type needs
    // a row here.
    static const std::map<std::string, ArgKind> typed = {{"pl_jsbridge_openScreenshot", ArgKind::Boolean},
                                                         {"pl_jsbridge_reporttransformlevel", ArgKind::Int},
                                                         {"pl_jsbridge_syncEcpmAve", ArgKind::Float}};
    const auto it = typed.find(c.method);
    // Repeats a single kind once per argument: two texts give {Text, Text}, and a call without
    // arguments gives an empty vector. A method that mixes kinds cannot be described this way.
    EXPECT_EQ(call.kinds, std::vector<ArgKind>(c.args.size(), it != typed.end() ? it->second : ArgKind::Text));
}

// An empty optional stands for a field that was not set. The index given here is a starting value
// that CallBridge replaces with its own number.
std::shared_ptr<CallBridgeInfo> Command(std::optional<std::string> cmd, std::optional<std::string> param,
                                        int index) {
    auto info = std::make_shared<CallBridgeInfo>();
    info->cmd = std::move(cmd);
    info->param = std::move(param);
    info->index = index;
    return info;
}

// Leaves the handlers unset; tests that wait for an answer add their own.
std::shared_ptr<SetClipboardInfo> Clip(std::string data) {
    auto info = std::make_shared<SetClipboardInfo>();
    info->data = std::move(data);
    return info;
}

// In the command JSON an unset param is written as null and not left out, Success also appears as
// null, and the index does not appear at all, even when it was set to 7. Quotes inside a value
// must come out escaped, while Chinese text is passed on unchanged.
INSTANTIATE_TEST_SUITE_P(
    NonAd, HostCalls,
    testing::Values(
        CallCase{"GetPackInfo",
                 [](auto& b) { b.GetPackInfo("com.a.b"); },
                 "pl_jsbridge_getPackInfo",
                 {"com.a.b"},
                 CallKind::String},
        CallCase{"CallBridge",
                 [](auto& b) { b.CallBridge(Command("hideenginesplash", std::nullopt, 0)); },
                 "pl_jsbridge_callbridge",
                 {R"({"cmd":"hideenginesplash","param":null,"Success":null})"},
                 CallKind::Void},
        CallCase{"CallBridgeIndexAndEscapes",
                 [](auto& b) { b.CallBridge(Command("say", "a\"b", 7)); },
                 "pl_jsbridge_callbridge",
                 {R"({"cmd":"say","param":"a\"b","Success":null})"},
                 CallKind::Void},
        CallCase{"CallBridgeDirect",
                 [](auto& b) { b.CallBridgeDirect(Command("q", "1", 0)); },
                 "pl_jsbridge_callbridgedirect",
                 {R"({"cmd":"q","param":"1","Success":null})"},
                 CallKind::String},
        CallCase{"ShowToast",
                 [](auto& b) { b.ShowToast("你好"); },
                 "pl_jsbridge_showtoast",
                 {"你好"},
                 CallKind::Void},
        CallCase{"Exit", [](auto& b) { b.Exit(); }, "pl_jsbridge_exitgame", {"0"}, CallKind::Void},
        CallCase{"Vibrate", [](auto& b) { b.Vibrate(300); }, "pl_jsbridge_vibrate", {"300"}, CallKind::Void},
        CallCase{"SetClipboardData",
                 [](auto& b) { b.SetClipboardData(Clip("邀请码 A1")); },
                 "pl_jsbridge_setclipboarddata",
                 {"邀请码 A1"},
                 CallKind::Void},
        CallCase{"SetClipboardDataEmpty",
                 [](auto& b) { b.SetClipboardData(Clip("")); },
                 "pl_jsbridge_setclipboarddata",
                 {""},
                 CallKind::Void},
        CallCase{"GetClipboardData",
                 [](auto& b) { b.GetClipboardData(); },
                 "pl_jsbridge_getClipboardContent",
                 {},
                 CallKind::String},
        CallCase{"DownloadApp",
                 [](auto& b) {
                     // The fields are filled in another order than the JSON lists them: serial is
                     // set first here but has to be written last.
                     auto info = std::make_shared<DownLoadAppInfo>();
                     info->serial = 2;
                     info->appid = "a1";
                     info->download_url = "http://x/y.apk";
                     info->title = "游戏";
                     b.DownloadApp(info);
                 },
                 "pl_jsbridge_downloadgame",
                 {R"({"appid":"a1","download_url":"http://x/y.apk","title":"游戏","serial":2})"},
                 CallKind::Void},
        CallCase{"DownloadAppNull",
                 [](auto& b) { b.DownloadApp(nullptr); },
                 "pl_jsbridge_downloadgame",
                 {"null"},
                 CallKind::Void},
        CallCase{"JumpOtherApp",
                 [](auto& b) { b.JumpOtherApp("wx123"); },
                 "pl_jsbridge_jumpotherapp",
                 {"wx123"},
                 CallKind::Bool},
        CallCase{"CheckAppInstallList",
                 [](auto& b) {
                     // Naming the vector type selects the list overload, which sends one JSON
                     // array as a single argument. The overload for one package calls a different
                     // Java method and sends the bare name.
                     b.CheckAppInstall(std::vector<std::string>{"com.a", "com.\"b\""});
                 },
                 "pl_jsbridge_checkappinstall",
                 {R"(["com.a","com.\"b\""])"},
                 CallKind::String},
        CallCase{"CheckAppInstallOne",
                 [](auto& b) { b.CheckAppInstall(std::string("com.a")); },
                 "pl_jsbridge_checkAppIsInstall",
                 {"com.a"},
                 CallKind::Bool},
        CallCase{"CheckFileIsExist",
                 [](auto& b) { b.CheckFileIsExist("/sdcard/a"); },
                 "pl_jsbridge_checkFileIsExist",
                 {"/sdcard/a"},
                 CallKind::Bool},
        CallCase{
            "IsHaveSim", [](auto& b) { b.IsHaveSim(); }, "pl_jsbridge_checkIsHaveSim", {}, CallKind::Bool},
        CallCase{"IsDevelepMode",
                 [](auto& b) { b.IsDevelepMode(); },
                 "pl_jsbridge_checkIsDevelepMode",
                 {},
                 CallKind::Bool},
        CallCase{"BanScreenshot",
                 [](auto& b) { b.BanScreenshot(); },
                 "pl_jsbridge_openScreenshot",
                 {"true"},
                 CallKind::Void},
        CallCase{"OpenScreenshot",
                 [](auto& b) { b.OpenScreenshot(); },
                 "pl_jsbridge_openScreenshot",
                 {"false"},
                 CallKind::Void},
        CallCase{"ShowWeb",
                 [](auto& b) { b.ShowWeb("https://a.cn/x?y=1"); },
                 "pl_jsbridge_showWeb",
                 {"https://a.cn/x?y=1"},
                 CallKind::Void},
        CallCase{"InstallAPKByLocalPath",
                 [](auto& b) { b.InstallAPKByLocalPath("/d/a.apk"); },
                 "pl_jsbridge_installapkbypath",
                 {"/d/a.apk"},
                 CallKind::Void},
        CallCase{"GetLocalAPKFileInfo",
                 [](auto& b) { b.GetLocalAPKFileInfo(1700000000123); },
                 "pl_jsbridge_getdownloadapkinfo",
                 {"1700000000123"},
                 CallKind::String},
        CallCase{"LoginPlatformWeChat",
                 [](auto& b) { b.LoginPlatform(std::make_shared<LoginPlatformInfo>()); },
                 "pl_jsbridge_loginplatform",
                 {"wx"},
                 CallKind::Void},
        CallCase{"LoginPlatformAlipay",
                 [](auto& b) {
                     auto info = std::make_shared<LoginPlatformInfo>();
                     // Replaces the default type, which is "wx", as the row above shows with an
                     // untouched request.
                     info->PlatformType = "alipay";
                     b.LoginPlatform(info);
                 },
                 "pl_jsbridge_loginplatform",
                 {"alipay"},
                 CallKind::Void},
        CallCase{
            "EnterGameFlag", [](auto& b) { b.EnterGameFlag(); }, "pl_jsbridge_enterGame", {}, CallKind::Void},
        CallCase{"GetABTestGroup",
                 [](auto& b) {
                     auto info = std::make_shared<ABTestGroupInfo>();
                     // The experiment id is the whole argument; a request without one is refused,
                     // as the Refusals table shows.
                     info->experimentId = "exp7";
                     b.GetABTestGroup(info);
                 },
                 "pl_jsbridge_getABTestGroup",
                 {"exp7"},
                 CallKind::Void},
        CallCase{"GetABTestConfig",
                 [](auto& b) { b.GetABTestConfig(std::make_shared<ABTestConfigInfo>()); },
                 "pl_jsbridge_getABTestConfig",
                 {},
                 CallKind::Void},
        CallCase{"ReportTransformLevel",
                 [](auto& b) { b.ReportTransformLevel(3); },
                 "pl_jsbridge_reporttransformlevel",
                 {"3"},
                 CallKind::Void},
        CallCase{"OpenAgreement",
                 [](auto& b) { b.OpenAgreement("2"); },
                 "pl_jsbridge_openAgreement",
                 {"2"},
                 CallKind::Void},
        CallCase{"ReportSafeData",
                 [](auto& b) { b.ReportSafeData(); },
                 "pl_jsbridge_reportCashSafeData",
                 {},
                 CallKind::Void},
        CallCase{"SyncEcpmAve",
                 [](auto& b) { b.SyncEcpmAve(29.9f); },
                 "pl_jsbridge_syncEcpmAve",
                 {"29.9"},
                 CallKind::Void},
        CallCase{
            "GetUserCity", [](auto& b) { b.GetUserCity(); }, "pl_jsbridge_getUserCity", {}, CallKind::String},
        CallCase{"IsAdUser", [](auto& b) { b.IsAdUser(); }, "pl_jsbridge_checkIsAdUser", {}, CallKind::Bool},
        CallCase{"Logout", [](auto& b) { b.Logout(); }, "pl_jsbridge_logout", {}, CallKind::Bool},
        CallCase{"IsShumengDangerUser",
                 [](auto& b) { b.IsShumengDangerUser(); },
                 "pl_jsbridge_checkIsShumengDangerUser",
                 {},
                 CallKind::Bool},
        CallCase{"FeedBack", [](auto& b) { b.FeedBack(); }, "pl_jsbridge_feedback", {}, CallKind::Bool},
        CallCase{"ReportEvent",
                 [](auto& b) { b.reportEventByShenCe("core_events_cy", R"({"title_cy":"进入首页"})"); },
                 "pl_jsbridge_reportEvent_ShenCe",
                 {"core_events_cy", R"({"title_cy":"进入首页"})"},
                 CallKind::Void},
        CallCase{"ReportEventWithoutProperty",
                 [](auto& b) { b.reportEventByShenCe("e", ""); },
                 "pl_jsbridge_reportEvent_ShenCe",
                 {"e", ""},
                 CallKind::Void},
        CallCase{"ShowCustomtoast",
                 [](auto& b) { b.ShowCustomtoast("内容", "标题"); },
                 "pl_jsbridge_showCustomtoast",
                 {"内容", "标题"},
                 CallKind::Void},
        CallCase{"ShowVideoToast",
                 [](auto& b) { b.ShowVideoToast("视频"); },
                 "pl_jsbridge_showVideoToast",
                 {"视频"},
                 CallKind::Void}),
    [](const testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

// ---- refusals: nothing sent ----

struct RefusalCase {
    const char* name;
    std::function<void(PlatformBridgeForAndroid&)> operation;
    // The level is part of the expectation: an empty toast and an empty package list give
    // warnings, the other refusals errors.
    engine::LogLevel level;
    std::string log;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public AndroidBridgeTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, LogAndSendNothing) {
    // The operation must return normally even for a null request, since a refusal is a log line
    // and not an exception.
    GetParam().operation(bridge);
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_TRUE(world.log.Has(GetParam().level, GetParam().log));
}

// Shared by the refusals that log an error. It does not name the operation, so the log alone does
// not tell which call was refused.
const std::string kRefusal = "PlatformBridgeForAndroid参数不能为null";

// Either empty text is enough to refuse a custom toast, so each is tried on its own. Some near
// neighbours are absent because they are sent: an empty clipboard text, an event with an empty
// property, and a null download request, which goes out as the text "null".
INSTANTIATE_TEST_SUITE_P(
    NullOrEmpty, Refusals,
    testing::Values(
        RefusalCase{"ShowToast", [](auto& b) { b.ShowToast(""); }, engine::LogLevel::Warning,
                    "PlatformBridgeForAndroid::ShowToast->传入数据为null"},
        RefusalCase{"CheckAppInstall", [](auto& b) { b.CheckAppInstall(std::vector<std::string>{}); },
                    engine::LogLevel::Warning, "PlatformBridgeForAndroid::CheckAppInstall-> 包名为null"},
        RefusalCase{"CallBridge", [](auto& b) { b.CallBridge(nullptr); }, engine::LogLevel::Error, kRefusal},
        RefusalCase{"CallBridgeDirect", [](auto& b) { b.CallBridgeDirect(nullptr); }, engine::LogLevel::Error,
                    kRefusal},
        RefusalCase{"SetClipboardData", [](auto& b) { b.SetClipboardData(nullptr); }, engine::LogLevel::Error,
                    kRefusal},
        RefusalCase{"JumpOtherApp", [](auto& b) { b.JumpOtherApp(""); }, engine::LogLevel::Error, kRefusal},
        RefusalCase{"ShowWeb", [](auto& b) { b.ShowWeb(""); }, engine::LogLevel::Error, kRefusal},
        RefusalCase{"InstallAPK", [](auto& b) { b.InstallAPKByLocalPath(""); }, engine::LogLevel::Error,
                    kRefusal},
        RefusalCase{"LoginPlatform", [](auto& b) { b.LoginPlatform(nullptr); }, engine::LogLevel::Error,
                    kRefusal},
        RefusalCase{"GetABTestGroup", [](auto& b) { b.GetABTestGroup(std::make_shared<ABTestGroupInfo>()); },
                    engine::LogLevel::Error, kRefusal},
        RefusalCase{"OpenAgreement", [](auto& b) { b.OpenAgreement(""); }, engine::LogLevel::Error, kRefusal},
        RefusalCase{"ReportEvent", [](auto& b) { b.reportEventByShenCe("", "{}"); }, engine::LogLevel::Error,
                    kRefusal},
        RefusalCase{"ShowCustomtoastMessage", [](auto& b) { b.ShowCustomtoast("", "t"); },
                    engine::LogLevel::Error, kRefusal},
        RefusalCase{"ShowCustomtoastTitle", [](auto& b) { b.ShowCustomtoast("m", ""); },
                    engine::LogLevel::Error, kRefusal},
        RefusalCase{"ShowVideoToast", [](auto& b) { b.ShowVideoToast(""); }, engine::LogLevel::Error,
                    kRefusal}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ---- the host's answers ----

TEST_F(AndroidBridgeTest, ResultsOfStringAndBoolCalls) {
    // Answers are scripted by Java method name and given as text, also for a call that returns a
    // bool.
    host.Returns("pl_jsbridge_getClipboardContent", "剪贴板");
    host.Returns("pl_jsbridge_checkIsAdUser", "true");
    host.Returns("pl_jsbridge_checkappinstall", R"({"com.a":true,"com.b":false})");
    host.Returns("pl_jsbridge_getdownloadapkinfo", R"([{"packagename":"p","downloadtime":1700000000123}])");
    EXPECT_EQ(bridge.GetClipboardData(), "剪贴板");
    // No answer was scripted for this method, so the text is absent. Logout below is in the same
    // position and gives false.
    EXPECT_EQ(bridge.GetUserCity(), std::nullopt);
    EXPECT_TRUE(bridge.IsAdUser());
    EXPECT_FALSE(bridge.Logout());
    auto installed = bridge.CheckAppInstall(std::vector<std::string>{"com.a", "com.b"});
    ASSERT_TRUE(installed);
    EXPECT_EQ(*installed, (std::map<std::string, bool>{{"com.a", true}, {"com.b", false}}));
    auto apks = bridge.GetLocalAPKFileInfo(0);
    // Presence is tested before size, so a missing list fails the assertion without being
    // dereferenced.
    ASSERT_TRUE(apks && apks->size() == 1);
    // The time is larger than a 32-bit integer can hold, so it must be kept in 64 bits from the
    // JSON to the field.
    EXPECT_EQ((*apks)[0].downloadtime, 1700000000123);

    // These replace the answers scripted above. Text that is not JSON and no answer at all lead to
    // the same result, nullopt.
    host.Returns("pl_jsbridge_checkappinstall", "not json");
    host.Returns("pl_jsbridge_getdownloadapkinfo", std::nullopt);
    EXPECT_EQ(bridge.CheckAppInstall(std::vector<std::string>{"com.a"}), std::nullopt);
    EXPECT_EQ(bridge.GetLocalAPKFileInfo(0), std::nullopt);
}

TEST_F(AndroidBridgeTest, CommandsAreNumberedFromZeroAndAnsweredByNumber) {
    std::vector<std::string> answers;
    for (int i = 0; i < 3; ++i) {
        // The 99 is a decoy: the bridge must overwrite it with 0, 1 and 2 in turn.
        auto info = Command("c" + std::to_string(i), std::nullopt, 99);
        // The loop counter is captured by value, so each handler keeps its own number and the
        // answer shows which of them ran.
        info->Success = [&answers, i](const std::string& p) {
            answers.push_back(std::to_string(i) + ":" + p);
        };
        bridge.CallBridge(info);
        // The number is written back into the caller's object, and the same number ends the
        // callback name under which the handler is registered.
        EXPECT_EQ(info->index, i);
        EXPECT_TRUE(world.log.Contains("NativeListener::AddCallBack->pl_jsbridge_callbridgeback_" +
                                       std::to_string(i)));
    }
    // The suffix selects the handler, so only the second command hears "done", with the text
    // between the parentheses as its parameter.
    HostSends("pl_jsbridge_callbridgeback_1(done)");
    EXPECT_EQ(answers, std::vector<std::string>{"1:done"});
    EXPECT_TRUE(world.log.Contains("PlatformBridgeForAndroid::pl_jsbridge_callbridgeback_1->参数: done"));

    // Each bridge counts on its own.
    PlatformBridgeForAndroid fresh;
    auto info = Command("x", std::nullopt, 0);
    fresh.CallBridge(info);
    // The first bridge has already used 0 to 2, so a counter shared between bridges would give 3
    // here.
    EXPECT_EQ(info->index, 0);
}

TEST_F(AndroidBridgeTest, ClipboardAnswerReachesOnlyTheLatestRequest) {
    std::vector<std::string> heard;
    auto first = Clip("a");
    first->Success = [&] { heard.push_back("first"); };
    auto second = Clip("b");
    second->Success = [&] { heard.push_back("second"); };
    second->Fail = [&] { heard.push_back("second fail"); };
    // Clipboard answers carry no number. Both requests wait under the same callback name, and the
    // second registration takes the place of the first.
    bridge.SetClipboardData(first);
    bridge.SetClipboardData(second);
    HostSends("pl_jsbridge_clipback(success)");
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
    // The bridge confirms a successful copy with a toast of its own. A count of one also shows
    // that the replaced request added none.
    EXPECT_EQ(host.Count("pl_jsbridge_showtoast"), 1);
    EXPECT_EQ(host.Last("pl_jsbridge_showtoast")->args, std::vector<std::string>{"复制成功"});
    // The handler stays registered after an answer, so a later failure still reaches the second
    // request. A word other than "success" or "fail" runs neither callback.
    HostSends("pl_jsbridge_clipback(fail)");
    HostSends("pl_jsbridge_clipback(other)");
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "second fail"}));
}

TEST_F(AndroidBridgeTest, DownloadFailureAndProgressBecomeEvents) {
    sdktest::EventLog fails(fw::PL_PLATFORM_DOWNLOADAPP_FAIL);
    sdktest::EventLog progress(fw::PL_PLATFORM_DOWNLOADAPP_PROGRESS);
    // The request carries no callbacks; failure and progress reach the rest of the game as events
    // on the bus.
    bridge.DownloadApp(std::make_shared<DownLoadAppInfo>());
    HostSends("pl_jsbridge_downloadfail(a1)");
    HostSends(R"(pl_jsbridge_downloadprogress({"appid":"a1","percent":42.5}))");
    HostSends("pl_jsbridge_downloadprogress(garbled)");
    // Counts are asserted first because the arguments of each event are indexed right after.
    ASSERT_EQ(fails.Count(), 1);
    EXPECT_EQ(std::any_cast<std::string>(fails.Args()[0]), "a1");
    // Two progress messages were sent, but the garbled one is logged as an error and queues
    // nothing.
    ASSERT_EQ(progress.Count(), 1);
    // The cast needs exactly the stored type and throws std::bad_any_cast for another one, so the
    // event must carry the progress struct itself.
    const auto& report = std::any_cast<const DownLoadAppProgressInfo&>(progress.Args()[0]);
    EXPECT_EQ(report.appid, "a1");
    // 42.5 has an exact binary form, so the float can be compared without a tolerance.
    EXPECT_EQ(report.percent, 42.5f);
    EXPECT_TRUE(
        world.log.Has(engine::LogLevel::Error,
                      "PlatformBridgeForAndroid::pl_jsbridge_downloadprogress->(error)json解析错误 "));
}

TEST_F(AndroidBridgeTest, ABTestGroupAnswerNeedsAnInteger) {
    std::vector<int> groups;
    auto info = std::make_shared<ABTestGroupInfo>();
    // The id becomes the end of the callback name, so "e1" is answered through
    // pl_jsbridge_getabtestgroupback_e1.
    info->experimentId = "e1";
    info->Success = [&](int g) { groups.push_back(g); };
    bridge.GetABTestGroup(info);
    // "x" is not an integer, so Success is not called. The handler stays in place, and the
    // following 2 still arrives.
    HostSends("pl_jsbridge_getabtestgroupback_e1(x)");
    HostSends("pl_jsbridge_getabtestgroupback_e1(2)");
    EXPECT_EQ(groups, std::vector<int>{2});
}

TEST_F(AndroidBridgeTest, AReplacedBridgeStillServesTheHandlersItRegistered) {
    PlatformBridge facade;
    facade.Install(std::make_unique<PlatformBridgeForAndroid>());
    bool copied = false;
    auto info = Clip("x");
    info->Success = [&] { copied = true; };
    facade.SetClipboardData(info);
    // The bridge is replaced while the first one's clipboard request is still waiting. The
    // registered handler must therefore keep working after its bridge has left the facade,
    // including the toast that it sends to the host.
    facade.Install(std::make_unique<PlatformBridgeForAndroid>());
    HostSends("pl_jsbridge_clipback(success)");
    EXPECT_TRUE(copied);
    EXPECT_EQ(host.Count("pl_jsbridge_showtoast"), 1);
}

// ---- platform login ----

class LoginTest : public AndroidBridgeTest {
protected:
    // The base constructor has already put the host and the listener in place when the account is
    // initialised.
    LoginTest() { account()->init(); }
    // PL hands out an interface pointer, while these tests use the concrete account to initialise
    // it and to look up what was bound.
    static UserAccount* account() { return dynamic_cast<UserAccount*>(PL::Account()); }

    // The handlers hold a pointer to the fixture and store what they receive, so a test can see
    // how often each ran and with what.
    std::shared_ptr<LoginPlatformInfo> Request(std::string type) {
        auto info = std::make_shared<LoginPlatformInfo>();
        info->PlatformType = std::move(type);
        info->LoginSuccess = [this](std::shared_ptr<PlatformData> d) { successes.push_back(d); };
        info->LoginError = [this](int code) { errors.push_back(code); };
        return info;
    }

    // The pointers are kept rather than copies, which lets a test compare them with the object
    // held by the account.
    std::vector<std::shared_ptr<PlatformData>> successes;
    std::vector<int> errors;
};

TEST_F(LoginTest, CompletionBindsTheResultUnderTheRequestedType) {
    sdktest::EventLog bound(fw::PL_LOGINPLATFORM_SUCCESS);
    // The request says "alipay" but the host answers with type "wx". The requested type wins: the
    // result is bound under "alipay", its type field reads "alipay", and nothing is bound under
    // "wx".
    bridge.LoginPlatform(Request("alipay"));
    HostSends(
        R"(pl_jsbridge_logincomplete({"type":"wx","openId":"o1","accessToken":"SECRET","userInfo":{"nickName":"玩家"}}))");
    ASSERT_EQ(successes.size(), 1u);
    // Comparing shared pointers compares addresses, so the callback must receive the very object
    // that the account holds and not an equal copy.
    EXPECT_EQ(successes[0], account()->GetPlatformData("alipay"));
    EXPECT_EQ(successes[0]->type, "alipay");
    EXPECT_EQ(successes[0]->openId, "o1");
    EXPECT_EQ(successes[0]->accessToken, "SECRET");
    EXPECT_EQ(account()->GetPlatformData("wx"), nullptr);
    EXPECT_EQ(bound.Count(), 1);
    // The token arrives inside the host's message and must reach the caller, but no log line may
    // contain it. Logging the raw login answer would break this.
    EXPECT_FALSE(world.log.Contains("SECRET"));

    // The error handler went with the completion: a late error reaches nothing, and no warning.
    HostSends("pl_jsbridge_loginerror(3)");
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(world.log.Contains("方法未注册 pl_jsbridge_loginerror"));
}

TEST_F(LoginTest, ErrorRemovesTheCompletion) {
    bridge.LoginPlatform(Request("wx"));
    // The two login handlers are removed together, so the error also withdraws the completion, and
    // the late success binds nothing.
    HostSends("pl_jsbridge_loginerror(3)");
    HostSends(R"(pl_jsbridge_logincomplete({"openId":"late"}))");
    EXPECT_EQ(errors, std::vector<int>{3});
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(account()->GetPlatformData("wx"), nullptr);
    // The listener must still recognise the callback name: a late answer after a finished login is
    // ignored without the warning for an unregistered method.
    EXPECT_FALSE(world.log.Contains("方法未注册 pl_jsbridge_logincomplete"));
}

TEST_F(LoginTest, UnreadableAnswersChangeNothing) {
    bridge.LoginPlatform(Request("wx"));
    HostSends("pl_jsbridge_logincomplete(not json)");
    HostSends("pl_jsbridge_loginerror(oops)");
    // Neither callback runs for text that cannot be read, so the caller is still waiting and a
    // good answer can follow.
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(errors.empty());
    // Both handlers are still there for a good answer.
    HostSends(R"(pl_jsbridge_logincomplete({"openId":"o2"}))");
    // The garbled error message has not withdrawn the completion handler, unlike a readable error
    // code.
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0]->openId, "o2");
}

TEST_F(LoginTest, BindingTheSameTypeTwiceKeepsTheSecond) {
    sdktest::EventLog bound(fw::PL_LOGINPLATFORM_SUCCESS);
    // A finished login takes its handlers away, so the second round needs a new LoginPlatform call
    // before the host's answer can be heard.
    bridge.LoginPlatform(Request("wx"));
    HostSends(R"(pl_jsbridge_logincomplete({"openId":"first"}))");
    bridge.LoginPlatform(Request("wx"));
    HostSends(R"(pl_jsbridge_logincomplete({"openId":"second"}))");
    EXPECT_EQ(account()->GetPlatformData("wx")->openId, "second");
    // Replacing an existing binding is announced like a new one, so the two logins give two
    // events.
    EXPECT_EQ(bound.Count(), 2);
}

}  // namespace
