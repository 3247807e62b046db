// The whole game against a bad network and a curious reader of its log: what the log of a boot
// shows of the payload key and the scrambled bodies, the development server's faults as the command
// line gives them, and the command line's checks of what it names outside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "lang/UrlEncode.h"
#include "platform/engine/Engine.h"
#include "sdk/crypto/EDcodeString.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/NetFatalTip.h"
#include "shell/ui/BasePaneManager.h"
#include "shell/ui/windows/WinTip.h"
#include "tests/support/GameBoot.h"
#include "tools/devserver/FaultOption.h"
#include "views/A_Common/vw_tipsTmp.h"
#include "views/A_Common/vw_winTip.h"

namespace {

using namespace game;

constexpr const char* kDevice = "sim-device-0001";  // the default profile's device id

int CountLines(const testsupport::GameBoot& boot, const std::string& text) {
    int n = 0;
    for (const auto& line : boot.TimedLines())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

// The longest run of characters of the scrambler's alphabet in the text.
std::size_t LongestScrambledRun(const std::string& text) {
    std::size_t best = 0, run = 0;
    for (char c : text) {
        const bool symbol = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '_' || c == '-';
        run = symbol ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

class HostileNetwork : public ::testing::Test {
protected:
    void Boot(testsupport::GameBootOptions options = {}) {
        game = std::make_unique<testsupport::GameBoot>(world, std::move(options));
    }
    // A fault as the command line gives it (pickthree --server-fault, pickthree-devserver --fault).
    void Fault(const std::string& text) {
        std::string error;
        std::optional<devserver::FaultOption> fault = devserver::ParseFaultOption(text, error);
        ASSERT_TRUE(fault) << error;
        game->server.SetFault(fault->path, fault->fault);
    }
    fw::IUIManager* Ui() const { return fw::App::Module<fw::IUIManager>(); }

    testsupport::World world;
    std::unique_ptr<testsupport::GameBoot> game;
};

// Pairs of clear and scrambled bodies would give the key away; the log has the clear one only. The
// boot runs to the lobby and on, so that every start-up call and the heartbeat have their replies.
TEST_F(HostileNetwork, TheLogOfABootHoldsNeitherThePayloadKeyNorAScrambledBody) {
    Boot();
    ASSERT_TRUE(game->RunToLobby());
    ASSERT_TRUE(game->RunUntil([] { return GameMediator::Instance()->Initialized(); }, 10));
    game->RunFor(15);
    const std::string key = HttpNetSetting::SecretKey();
    ASSERT_GE(key.size(), 33u);

    std::vector<std::string> scrambled;
    std::vector<std::string> lines;
    int replies = 0;
    for (const auto& line : game->TimedLines()) lines.push_back(line.text);
    for (const std::string& text : lines) {
        // Each reply's clear text, scrambled again, is the body that came over the wire.
        const std::string marker = " , DecryptMessage->";
        const std::size_t at = text.find(marker);
        if (at == std::string::npos || text.starts_with("receive->userLogin")) continue;
        ++replies;
        scrambled.push_back(EDcodeString::EncodeString(text.substr(at + marker.size()), key));
    }
    for (const std::string& path : game->SentPaths()) {
        const std::optional<std::string> target = game->server.LastTarget(path);
        if (!target || path == MessageType::UserLogin) continue;
        const std::size_t parm = target->find("parm=");
        if (parm != std::string::npos)
            scrambled.push_back(
                lang::UrlDecode(target->substr(parm + 5, target->find('&', parm) - parm - 5)));
    }
    EXPECT_GE(replies, 6);
    ASSERT_GE(scrambled.size(), 12u);

    for (const std::string& text : lines) {
        EXPECT_EQ(text.find(key), std::string::npos) << text;
        for (const std::string& body : scrambled) EXPECT_EQ(text.find(body), std::string::npos) << text;
        EXPECT_LT(LongestScrambledRun(text), 48u) << text;
    }
    // The login reply is in clear with its sealed key masked, once.
    EXPECT_EQ(CountLines(*game, R"(receive->userLogin , DecryptMessage->)"), 1);
    EXPECT_EQ(CountLines(*game, R"("sk":"***")"), 1);
    EXPECT_EQ(CountLines(*game, R"("token":"***")"), 1);
    EXPECT_EQ(CountLines(*game, "receive->home , EncryptMessage->("), 1);
}

// Three refused logins, each retried 5.5 s later; the fourth goes through to the lobby.
TEST_F(HostileNetwork, LoginRefusedThreeTimesThenTheLobby) {
    Boot();
    Fault("userLogin=500:3");
    ASSERT_TRUE(game->RunToLobby(40));
    EXPECT_EQ(game->server.RequestCount(MessageType::UserLogin), 4);
    EXPECT_EQ(CountLines(*game, "登录游戏逻辑服失败"), 3);
    EXPECT_EQ(CountLines(*game, "userLogin Send Message Failed , Status Code : InternalServerError"), 3);
}

// A garbled home reply is a lost connection: the toast and the message box that ends the game.
TEST_F(HostileNetwork, GarbledHomeReplyShowsTheDisconnectDialog) {
    Boot();
    Fault("home=garbled");
    ASSERT_TRUE(game->RunToLobby());
    ASSERT_TRUE(game->RunUntil([&] { return Ui() && Ui()->IsOpen<WinTip>(); }, 10));
    auto* panes = dynamic_cast<BasePaneManager*>(Ui());
    ASSERT_NE(panes, nullptr);
    auto* view = panes->GetUI<WinTip>()->Component<ui::vw_winTip>();
    ASSERT_TRUE(view && view->tmp && view->tmp->t_value);
    EXPECT_EQ(view->tmp->t_value->text(), NetFatalTip::DisconnectText);
    const android::Call* toast = game->phone.Last("pl_jsbridge_showtoast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->args, std::vector<std::string>{NetFatalTip::DisconnectText});
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error,
                              "home Net Error Message : the reply could not be unscrambled"));
}

// A level request that outlives the client's time-out fails, is asked again, and the game goes on.
TEST_F(HostileNetwork, LevelRequestPastTheTimeOutIsRetriedAndTheGameProceeds) {
    Boot();
    Fault("idiom/levelinfo=delay:1");
    ASSERT_TRUE(game->RunToLobby());
    ASSERT_TRUE(game->RunUntil([] { return GameMediator::Instance()->Initialized(); }, 30));
    EXPECT_EQ(game->server.RequestCount(MessageType::LevelInfo), 2);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "idiom/levelinfo Net Error Message : "));
    EXPECT_EQ(CountLines(*game, "GameMediator::StartRequestGame->关卡请求失败,稍后重试"), 1);
    game->server.Stop();  // wakes nothing still held
}

TEST_F(HostileNetwork, UnreadableGameIdIsLoggedAndTheBuiltInOneIsUsed) {
    const int builtIn = HttpNetSetting::GameID;
    testsupport::GameBootOptions options;
    options.profilePatch = R"({"startup":{"gameid":"ten"}})";
    Boot(options);
    ASSERT_TRUE(game->RunToLobby());
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning,
                              "LaunchProcess::OnPLInitComplete->gameid无法解析,使用默认值" +
                                  std::to_string(builtIn) + " : \"ten\""));
    EXPECT_EQ(HttpNetSetting::GameID, builtIn);
}

TEST(ServerFaultOption, ReadsEveryKindAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        const char* path;
        devserver::FaultKind kind;
        int status;
        int times;
    };
    using K = devserver::FaultKind;
    const std::vector<Case> cases = {
        {"userLogin=500:3", true, "userLogin", K::Status, 500, 3},
        {"/home=404", true, "home", K::Status, 404, -1},
        {"idiom/levelinfo=delay:1", true, "idiom/levelinfo", K::Delay, 200, 1},
        {"home=empty", true, "home", K::EmptyBody, 200, -1},
        {"home=garbled:2", true, "home", K::GarbledBody, 200, 2},
        {"home=306", true, "home", K::Error306, 200, -1},
        {"home=notjson", true, "home", K::NotJson, 200, -1},
        {"home", false, "", K::None, 0, 0},
        {"=500", false, "", K::None, 0, 0},
        {"home=600", false, "", K::None, 0, 0},
        {"home=slow", false, "", K::None, 0, 0},
        {"home=500:0", false, "", K::None, 0, 0},
        {"home=500:x", false, "", K::None, 0, 0},
        {"home=500:", false, "", K::None, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto fault = devserver::ParseFaultOption(c.text, error);
        ASSERT_EQ(fault.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(fault->path, c.path) << c.text;
        EXPECT_EQ(fault->fault.kind, c.kind) << c.text;
        if (c.kind == K::Status) {
            EXPECT_EQ(fault->fault.status, c.status) << c.text;
        }
        EXPECT_EQ(fault->fault.times, c.times) << c.text;
    }
    std::string error;
    auto delay = devserver::ParseFaultOption("home=delay", error);
    ASSERT_TRUE(delay);
    EXPECT_GT(delay->fault.delay, std::chrono::seconds(5)) << "past the client's time-out";
}

// The executable itself: what it names outside is checked before the game starts, each with one
// clear line and exit code 2; a save that fails at quit makes it exit with 1.
struct GameRun {
    int code = -1;
    std::string err;
};

// Spawned, not forked: the test process has worker threads, and a forked child that touches the
// allocator or stdio before exec can wait forever on a lock one of them held.
GameRun RunGame(const std::vector<std::string>& args) {
    char pattern[] = "/tmp/pt-run-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return {};
    close(fd);
    const std::string errFile = pattern;
    std::string bin = PT_PICKTHREE_BIN;
    std::vector<std::string> copies = args;
    std::vector<char*> argv{bin.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_TRUNC, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, bin.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    GameRun run;
    if (spawned == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(errFile);
    return run;
}

class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pt-exe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

TEST_F(Executable, NamesOfThingsOutsideAreCheckedWithOneLineAndExitCodeTwo) {
    std::ofstream(folder + "/file") << "not a folder";
    std::filesystem::create_directories(folder + "/profile-dir");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--server", "127.0.0.1:8080"},
         "pickthree: --server needs an http:// or https:// address: 127.0.0.1:8080\n"},
        {{"--server", "ftp://example.com/"},
         "pickthree: --server needs an http:// or https:// address: ftp://example.com/\n"},
        {{"--server", "http://"}, "pickthree: --server needs an http:// or https:// address: http://\n"},
        {{"--profile", folder + "/missing.json"},
         "pickthree: the host profile " + folder + "/missing.json does not exist\n"},
        {{"--profile", folder + "/profile-dir"},
         "pickthree: the host profile " + folder + "/profile-dir is not a file\n"},
        {{"--data", folder + "/file/sub"}, "pickthree: cannot use the data folder " + folder + "/file/sub: "},
        {{"--data", "/proc/pickthree"}, "pickthree: cannot use the data folder /proc/pickthree: "},
        {{"--server-fault", "home=slow"}, "pickthree: unknown fault kind \"slow\""},
        {{"--server", "http://127.0.0.1:1/", "--server-fault", "home=500"},
         "pickthree: --server-fault applies to the in-process server, not to --server\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (std::find(args.begin(), args.end(), "--data") == args.end()) {
            args.push_back("--data");
            args.push_back(folder + "/data");
        }
        const GameRun run = RunGame(args);
        EXPECT_EQ(run.code, 2) << c.message;
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST_F(Executable, ServerFaultsFromTheCommandLineAndASaveThatFailsAtQuit) {
    // Two refused logins, then the lobby: the command line's faults reach the in-process server.
    GameRun run = RunGame({"--fast", "--until-lobby", "--seed", "1", "--data", folder + "/data",
                           "--server-fault", "userLogin=500:2", "--server-fault", "idiom/levelinfo=empty:1"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("userLogin Send Message Failed , Status Code : InternalServerError"),
              std::string::npos);
    EXPECT_NE(run.err.find("pickthree: lobby entered after "), std::string::npos) << run.err;

    // The local data's folder is taken by a file: the last save fails, is logged, and the exit says so.
    std::filesystem::create_directories(folder + "/stuck/Save");
    std::ofstream(folder + "/stuck/Save/LocalData") << "a file where the folder should be";
    run = RunGame({"--fast", "--until-lobby", "--seed", "1", "--data", folder + "/stuck"});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("存储错误 , 消息 : "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("pickthree: the game could not be saved to " + folder +
                           "/stuck/Save/LocalData/GameData.bytes: "),
              std::string::npos)
        << run.err;
}

}  // namespace
