// The whole start-up road in one process: the launcher and bootstrap, the SDK handshake with the
// simulated phone, the login against the development server, the start gate, the lobby services and
// the first level request; the gate's scenarios, the login failures, and the save files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/data/AppSetting.h"
#include "framework/data/SaveUtil.h"
#include "framework/ui/IUIManager.h"
#include "platform/engine/Time.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/PL.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/launch/MainProcess.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/scene/LoadingScene.h"
#include "shell/ui/BasePaneManager.h"
#include "shell/ui/windows/WinTip.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameBoot.h"
#include "views/A_Common/vw_tipsTmp.h"
#include "views/A_Common/vw_winTip.h"

namespace {

using namespace game;

constexpr const char* kGateLine = "MainProcess::OnPrepareCompleted-> ";
constexpr const char* kDevice = "sim-device-0001";  // the default profile's device id

// The gate's log lines in order, as (count, param).
std::vector<std::pair<int, std::string>> GateCounts(const testsupport::GameBoot& game) {
    std::vector<std::pair<int, std::string>> counts;
    for (const auto& line : game.TimedLines()) {
        if (!line.text.starts_with(kGateLine)) continue;
        const std::string rest = line.text.substr(std::string(kGateLine).size());
        const std::size_t sep = rest.find(" param: ");
        if (sep == std::string::npos) continue;
        counts.emplace_back(std::stoi(rest.substr(0, sep)), rest.substr(sep + 8));
    }
    return counts;
}

// The items of `wanted` that occur in `all`, in the order they occur (each kept once, first time).
std::vector<std::string> FirstOccurrences(const std::vector<std::string>& all,
                                          const std::vector<std::string>& wanted) {
    std::vector<std::string> seen;
    for (const std::string& item : all)
        if (std::find(wanted.begin(), wanted.end(), item) != wanted.end() &&
            std::find(seen.begin(), seen.end(), item) == seen.end())
            seen.push_back(item);
    return seen;
}

int CountLines(const testsupport::GameBoot& game, const std::string& text) {
    int n = 0;
    for (const auto& line : game.TimedLines())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

int SentCount(const testsupport::GameBoot& game, const std::string& path) {
    const auto paths = game.SentPaths();
    return static_cast<int>(std::count(paths.begin(), paths.end(), path));
}

class Startup : public ::testing::Test {
protected:
    void Boot(testsupport::GameBootOptions options = {}) {
        game = std::make_unique<testsupport::GameBoot>(world, std::move(options));
    }
    fw::IUIManager* Ui() const { return fw::App::Module<fw::IUIManager>(); }

    testsupport::World world;
    std::unique_ptr<testsupport::GameBoot> game;
};

TEST_F(Startup, ReachesTheLobbyAndRequestsTheLevel) {
    Boot();
    game->Start();
    // Once the session exists, the server moves the account on: the level request must bring it in.
    ASSERT_TRUE(game->RunUntil([&] { return game->server.HasSession(kDevice); }));
    ASSERT_EQ(game->MainState(), "MainLoginState");
    std::optional<devserver::Account> account = game->server.FindAccount(kDevice);
    ASSERT_TRUE(account);
    account->level = 7;
    game->server.PutAccount(kDevice, *account);

    ASSERT_TRUE(game->RunToLobby());
    ASSERT_TRUE(game->RunUntil([] { return GameMgr::Instance()->RemoteData()->Level() == 7; }, 5));

    // The gate counted four signals, one line each.
    std::vector<std::pair<int, std::string>> counts = GateCounts(*game);
    ASSERT_EQ(counts.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(counts[i].first, i + 1);
    std::vector<std::string> params;
    for (const auto& c : counts) params.push_back(c.second);
    std::sort(params.begin(), params.end());
    EXPECT_EQ(params, (std::vector<std::string>{"", "LoginServerSuccess", "PL_VKSCONFIG_SUCCESS",
                                                "ServerDataSyncCompleted"}));

    // The game-server calls of start-up and the lobby, in order.
    const std::vector<std::string> road = {MessageType::UserLogin, MessageType::SyncPLData,
                                           MessageType::HeartBeat, MessageType::TaskRewardState,
                                           MessageType::Home,      MessageType::SignHomePage,
                                           MessageType::LevelInfo};
    EXPECT_EQ(FirstOccurrences(game->SentPaths(), road), road);
    EXPECT_EQ(SentCount(*game, MessageType::SyncPLData), 1);
    EXPECT_EQ(game->server.RequestCount(MessageType::LevelInfo), 1);

    // The host heard the lobby entry before its report.
    std::vector<std::string> hostCalls;
    for (const android::Call& call : game->phone.Calls()) hostCalls.push_back(call.method);
    EXPECT_EQ(FirstOccurrences(hostCalls, {"pl_nativebridge_clientready", "pl_jsbridge_getUserConfig",
                                           "pl_jsbridge_callbridge", "pl_jsbridge_enterGame"}),
              (std::vector<std::string>{"pl_nativebridge_clientready", "pl_jsbridge_getUserConfig",
                                        "pl_jsbridge_callbridge", "pl_jsbridge_enterGame"}));
    const android::Call* report = game->phone.Last("pl_jsbridge_reportEvent_ShenCe");
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->args.size(), 2u);
    EXPECT_EQ(report->args[0], "core_events_cy");
    EXPECT_EQ(report->args[1], R"({"activity_ststus":"进入首页"})");
    const auto calls = game->phone.Calls();
    const auto enter = std::find_if(calls.begin(), calls.end(), [](const android::Call& c) {
        return c.method == "pl_jsbridge_enterGame";
    });
    const auto reported = std::find_if(calls.begin(), calls.end(), [](const android::Call& c) {
        return c.method == "pl_jsbridge_reportEvent_ShenCe" && c.args.size() == 2 &&
               c.args[1].find("进入首页") != std::string::npos;
    });
    EXPECT_LT(enter, reported);

    // The host's start-up data became the network settings; the key exchange happened.
    EXPECT_EQ(HttpNetSetting::OpenID, kDevice);
    EXPECT_EQ(HttpNetSetting::GameID, 10001);
    EXPECT_EQ(HttpNetSetting::ServerUrl, game->server.BaseUrl());
    EXPECT_NE(HttpNetSetting::SecretKey(), "");
    EXPECT_EQ(GameMgr::Instance()->RemoteData()->ForceVideoLevel, 3);  // from the remote configuration
    const std::optional<devserver::Account> after = game->server.FindAccount(kDevice);
    ASSERT_TRUE(after);
    EXPECT_NE(after->plData.find("\"oaid\":\"sim-oaid-0001\""), std::string::npos) << after->plData;
    EXPECT_FALSE(world.log.Contains("Unauthorized"));
}

// Which signals the gate sees and when it opens. The gate never opens before the login's event 2.
struct GateCase {
    const char* name;
    const char* patch;
    bool configAtEntry;  // a configuration already stored when the main process starts
    int loginFailures;   // HTTP 500 answers before the login goes through
    bool opens;
    int counts;  // gate lines in all
};

const std::vector<GateCase>& GateCases() {
    static const std::vector<GateCase> cases = {
        {"ConfigurationAfterEntry", "", false, 0, true, 4},
        // The count made at entry and the host's own 801 reach four before the splash is over.
        {"ConfigurationAtEntry", "", true, 0, true, 4},
        // Without a configuration only three signals ever come.
        {"NoConfiguration", R"({"remoteConfig":null,"remoteConfigText":""})", false, 0, false, 3},
        // The no-ad channel asks for the configuration twice: 3, 801, 801 and 807 make four while the
        // login still waits for its retry; the gate opens at the login's event 2, the fifth count.
        {"Channel70LateLogin", R"({"startup":{"apkChannelCode":70}})", false, 1, true, 5},
        {"LateLogin", "", false, 1, true, 4},
    };
    return cases;
}

class StartGate : public testing::TestWithParam<std::size_t> {
protected:
    testsupport::World world;
};

TEST_P(StartGate, CountsEveryDeliveryAndOpensOnlyAfterTheLogin) {
    const GateCase& c = GateCases()[GetParam()];
    testsupport::GameBootOptions options;
    options.profilePatch = c.patch;
    testsupport::GameBoot game(world, options);
    if (c.loginFailures > 0)
        game.server.SetFault(MessageType::UserLogin, devserver::Fault::HttpStatus(500, c.loginFailures));
    game.Start();
    if (c.configAtEntry) {
        // Between the App's start and the handshake's completion.
        ASSERT_TRUE(game.RunUntil([] { return fw::App::IsInitialized(); }, 1));
        ASSERT_EQ(game.Main(), nullptr);
        dynamic_cast<PLConfig*>(PL::PLConfig())->setConfigString(R"({"splashads_loading_max_time":6})");
    }
    const bool opened = game.RunToLobby(15);
    EXPECT_EQ(opened, c.opens);

    const auto counts = GateCounts(game);
    ASSERT_EQ(static_cast<int>(counts.size()), c.counts);
    for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i].first, static_cast<int>(i) + 1);
    if (c.configAtEntry) {
        EXPECT_EQ(counts[0].second, "");  // the count made at entry
    }
    if (!opened) {
        EXPECT_EQ(game.MainState(), "MainLoginState");
        return;
    }
    // The lobby opened at the login's success, never before it, and every lobby call had a session.
    const double login = game.TimeOf("param: LoginServerSuccess");
    const double lobby = game.TimeOf("send->" + std::string(MessageType::HeartBeat) + ", message->");
    ASSERT_GE(login, 0);
    EXPECT_GE(lobby, login);
    if (c.loginFailures > 0) {
        EXPECT_EQ(counts.back().second, "LoginServerSuccess");
    }
    EXPECT_FALSE(world.log.Contains("Unauthorized"));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, StartGate, testing::Range<std::size_t>(0, GateCases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(GateCases()[info.param].name);
                         });

TEST_F(Startup, LoginTransportFailuresRetryEveryFiveAndAHalfSeconds) {
    Boot();
    game->server.SetFault(MessageType::UserLogin, devserver::Fault::HttpStatus(500, 2));
    ASSERT_TRUE(game->RunToLobby(30));

    std::vector<double> sends, warnings;
    for (const auto& line : game->TimedLines()) {
        if (line.text.starts_with("send->userLogin, message->")) sends.push_back(line.time);
        if (line.text == "登录游戏逻辑服失败") warnings.push_back(line.time);
    }
    ASSERT_EQ(sends.size(), 3u);
    ASSERT_EQ(warnings.size(), 2u);
    const double frame = 1.0 / 60.0;
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(sends[i + 1] - warnings[i], 5.5 - 1e-6) << "retry " << i;  // not before
        EXPECT_LE(sends[i + 1] - warnings[i], 5.5 + 2 * frame) << "retry " << i;
    }
    EXPECT_EQ(CountLines(*game, "param: ServerDataSyncCompleted"), 1);  // one event 3 in all
    EXPECT_EQ(CountLines(*game, "param: LoginServerSuccess"), 1);
    EXPECT_EQ(game->server.RequestCount(MessageType::UserLogin), 3);
}

// A reply whose payload key cannot be read is a failed login: nothing goes out without the key, the
// gate stays shut, and the retry 5.5 s later proceeds.
TEST_F(Startup, LoginWithAnUnreadableKeyIsRetriedAndTheNextOneProceeds) {
    Boot();
    game->server.SetFault(MessageType::UserLogin, devserver::Fault::Of(devserver::FaultKind::BadKey, 1));
    game->Start();
    ASSERT_TRUE(game->RunUntil([&] { return CountLines(*game, "登录游戏逻辑服失败") == 1; }, 10));
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "HttpNetManager::OnLoginReply->sk解密失败"));
    EXPECT_EQ(HttpNetSetting::SecretKey(), "");
    game->RunFor(5);
    EXPECT_EQ(game->MainState(), "MainLoginState");
    EXPECT_EQ(CountLines(*game, "param: LoginServerSuccess"), 0);
    EXPECT_EQ(game->SentPaths(), std::vector<std::string>{MessageType::UserLogin})
        << "no request travels without the key";

    ASSERT_TRUE(game->RunToLobby(10));
    EXPECT_EQ(game->server.RequestCount(MessageType::UserLogin), 2);
    EXPECT_NE(HttpNetSetting::SecretKey(), "");
    EXPECT_EQ(CountLines(*game, "param: LoginServerSuccess"), 1);
    EXPECT_EQ(SentCount(*game, MessageType::SyncPLData), 1);
}

TEST_F(Startup, RefusedLoginShowsTheMessageBoxAndLogsInAgainWhenItCloses) {
    // A login without an open id is refused with error 1.
    testsupport::GameBootOptions options;
    options.profilePatch = R"({"startup":{"deviceId":""}})";
    Boot(options);
    game->Start();
    ASSERT_TRUE(game->RunUntil([&] { return Ui() && Ui()->IsOpen<WinTip>(); }, 10));
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "服务器返回错误码1"));
    auto* panes = dynamic_cast<BasePaneManager*>(Ui());
    ASSERT_NE(panes, nullptr);
    WinTip* tip = panes->GetUI<WinTip>();
    ASSERT_NE(tip, nullptr);
    auto* view = tip->Component<ui::vw_winTip>();
    ASSERT_TRUE(view && view->tmp && view->tmp->t_value);
    EXPECT_EQ(view->tmp->t_value->text(), "服务器返回错误码1");

    // No automatic retry while the box is open, and the gate stays shut.
    game->RunFor(20);
    EXPECT_EQ(game->server.RequestCount(MessageType::UserLogin), 1);
    EXPECT_EQ(game->MainState(), "MainLoginState");
    EXPECT_EQ(CountLines(*game, "param: LoginServerSuccess"), 0);

    // The player closes the box: the next login (now with an id) goes through to the lobby.
    HttpNetSetting::OpenID = "sim-device-0002";
    Ui()->Close<WinTip>();
    ASSERT_TRUE(game->RunToLobby(10));
    EXPECT_EQ(game->server.RequestCount(MessageType::UserLogin), 2);
    EXPECT_EQ(CountLines(*game, "param: ServerDataSyncCompleted"), 1);
}

TEST_F(Startup, DebugHostLogsInOnTheDebugPath) {
    testsupport::GameBootOptions options;
    options.profilePatch = R"({"startup":{"debug":true}})";
    Boot(options);
    ASSERT_TRUE(game->RunToLobby());
    EXPECT_EQ(game->server.RequestCount(MessageType::UserDebugLogin), 1);
    EXPECT_EQ(game->server.RequestCount("userLogin"), 0);
    // The debug host's loading scene does not wait for the splash.
    const double over = game->TimeOf(kGateLine + std::string("4"));
    EXPECT_LT(over, 1.0);
}

TEST_F(Startup, UnreadableForceVideoLevelIsLoggedAndTheLobbyEntryGoesOn) {
    testsupport::GameBootOptions options;
    options.profilePatch = R"({"remoteConfig":{"ForceVideoLevel":"three"}})";
    Boot(options);
    ASSERT_TRUE(game->RunToLobby());
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, " , stackTrace : "));
    EXPECT_EQ(GameMgr::Instance()->RemoteData()->ForceVideoLevel, 0);
    for (const char* path : {MessageType::HeartBeat, MessageType::TaskRewardState, MessageType::Home,
                             MessageType::SignHomePage, MessageType::LevelInfo})
        EXPECT_EQ(SentCount(*game, path), 1) << path;
}

// A pause writes the settings file and the local data; the next run of the game reads both back.
TEST(StartupSaves, PauseWritesBothFilesAndTheNextRunReadsThemBack) {
    char pattern[] = "/tmp/pt-saves-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;

    // The first run as a process of its own, so the second starts with fresh statics.
    const int code = testsupport::AsFreshProcess([&] {
        int code = 0;
        {
            testsupport::World w;
            testsupport::GameBootOptions options;
            options.dataFolder = folder;
            testsupport::GameBoot g(w, options);
            if (!g.RunToLobby(30)) code = 10;
            g.RunFor(5);
            fw::App::Module<fw::AppSetting>()->SetSetting("MusicVolume", 0.25f);
            std::printf("online %d\n", GameMgr::Instance()->Data()->DailyOnLineTime);
            g.PauseAndQuit();
        }
        std::fflush(stdout);
        return code;
    });
    ASSERT_EQ(code, 0) << "first run";

    const std::string save = folder + "/Save";
    EXPECT_TRUE(std::filesystem::exists(save + "/GameSetting.bytes"));
    EXPECT_TRUE(std::filesystem::exists(save + "/LocalData/GameData.bytes"));

    {
        testsupport::World w;
        testsupport::GameBootOptions options;
        options.dataFolder = folder;
        testsupport::GameBoot g(w, options);
        g.Start();
        ASSERT_TRUE(g.RunUntil([] { return fw::App::IsInitialized(); }, 2));
        fw::SettingField volume;
        ASSERT_TRUE(fw::App::Module<fw::AppSetting>()->TryGetSetting("MusicVolume", volume));
        EXPECT_FLOAT_EQ(volume.FloatValue, 0.25f);
        // The first run was online for several seconds of the same day; the counter goes on from there.
        EXPECT_GE(GameMgr::Instance()->Data()->DailyOnLineTime, 5);
        EXPECT_GT(GameMgr::Instance()->Data()->loginTime, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
