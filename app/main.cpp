// The headless game: the start scene on the engine, the simulated phone as the host, and the
// development game server in-process unless another server is named. Runs until stopped.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/Usage.h"
#include "framework/data/SaveUtil.h"
#include "lang/Format.h"
#include "platform/android/SimulatedHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "sdk/facade/PLCommonConfig.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/launch/EngineLaunch.h"
#include "shell/launch/MainProcess.h"
#include "shell/net/HttpNetSetting.h"
#include "tools/devserver/CloudSaveServer.h"
#include "tools/devserver/FaultOption.h"
#include "tools/devserver/Server.h"
#include "tools/player/RunSummary.h"
#include "tools/player/ScriptedPlayer.h"

namespace {

struct Options {
    double seconds = 0;  // 0: until stopped
    bool fast = false;
    bool untilLobby = false;
    std::optional<std::uint32_t> seed;  // none: taken from the clock
    bool quiet = false;
    bool help = false;
    bool autoplay = false;
    bool editor = false;
    std::string server;   // empty: the in-process development server
    std::string profile;  // empty: the default host profile
    std::string data;     // empty: the default data folder
    std::vector<devserver::FaultOption> serverFaults;  // for the in-process server
};

// One clear line on standard error; the exit code of a bad command line.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "pickthree: %s\n", message.c_str());
    return 2;
}

void Usage(std::FILE* out) { std::fputs(app::kUsage, out); }

// False, with the reason, for a command line that does not read; usage is then shown.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--seconds" && hasValue) {
            char* end = nullptr;
            o.seconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(o.seconds >= 0)) return false;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--until-lobby") {
            o.untilLobby = true;
        } else if (a == "--seed" && hasValue) {
            const std::string text = argv[++i];
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
            char* end = nullptr;
            errno = 0;
            const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
            if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull) return false;
            o.seed = static_cast<std::uint32_t>(value);
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--editor") {
            o.editor = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--server" && hasValue) {
            o.server = argv[++i];
            if (o.server.empty()) return false;
        } else if (a == "--profile" && hasValue) {
            o.profile = argv[++i];
            if (o.profile.empty()) return false;
        } else if (a == "--data" && hasValue) {
            o.data = argv[++i];
            if (o.data.empty()) return false;
        } else if (a == "--server-fault" && hasValue) {
            std::optional<devserver::FaultOption> fault = devserver::ParseFaultOption(argv[++i], error);
            if (!fault) return false;
            o.serverFaults.push_back(std::move(*fault));
        } else {
            return false;
        }
    }
    return true;
}

// $XDG_DATA_HOME/pickthree when that is an absolute path, else ~/.local/share/pickthree.
std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/pickthree";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/pickthree";
    return {};
}

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

// Whether a file can be made in the folder: tried, since permissions alone do not tell (a read-only
// mount, or root). The reason when not.
std::optional<std::string> CannotWrite(const std::string& folder) {
    std::string probe = folder + "/.pickthree-write-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::string(std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

// What is wrong with the command line's names of things outside: the server address, the profile
// and the data folder. Each has one clear message.
std::optional<std::string> CheckOutside(const Options& options, const std::string& dataFolder) {
    if (!options.server.empty()) {
        const std::string& url = options.server;
        const bool web =
            (url.starts_with("http://") && url.size() > 7) || (url.starts_with("https://") && url.size() > 8);
        if (!web || url.find_first_of(" \t\r\n") != std::string::npos)
            return "--server needs an http:// or https:// address: " + url;
        if (!options.serverFaults.empty())
            return "--server-fault applies to the in-process server, not to --server";
    }
    if (!options.profile.empty() && !options.editor) {
        std::error_code ec;
        const auto status = std::filesystem::status(options.profile, ec);
        if (!std::filesystem::exists(status))
            return "the host profile " + options.profile + " does not exist";
        if (!std::filesystem::is_regular_file(status))
            return "the host profile " + options.profile + " is not a file";
    }
    if (dataFolder.empty()) return std::string("no home folder; name a data folder with --data DIR");
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec || !std::filesystem::is_directory(dataFolder))
        return "cannot use the data folder " + dataFolder + ": " + (ec ? ec.message() : "not a folder");
    if (auto why = CannotWrite(dataFolder))
        return "cannot write to the data folder " + dataFolder + ": " + *why;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        if (!error.empty()) return Refuse(error);
        Usage(stderr);
        return 2;
    }
    if (options.help) {
        Usage(stdout);
        return 0;
    }
    if (options.quiet) engine::Debug::SetMinimumLevel(engine::LogLevel::Warning);

    // The modules fix their file paths when they are made, so the folder comes first.
    const std::string dataFolder = options.data.empty() ? DefaultDataFolder() : options.data;
    if (auto wrong = CheckOutside(options, dataFolder)) return Refuse(*wrong);
    fw::SaveUtil::SetPersistentDataPath(dataFolder);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (options.fast)
        engine::Engine::UseVirtualTime();
    else
        engine::Engine::UseRealTime(60);

    devserver::Server devServer;
    std::string serverUrl = options.server;
    if (serverUrl.empty()) {
        if (devServer.Start(0) == 0) {
            std::fputs("pickthree: the development server cannot listen on 127.0.0.1\n", stderr);
            return 1;
        }
        serverUrl = devServer.BaseUrl();
        for (const devserver::FaultOption& f : options.serverFaults) devServer.SetFault(f.path, f.fault);
    } else if (serverUrl.back() != '/') {
        serverUrl += '/';  // the game appends its paths as they stand
    }

    // The cloud-save client's service, on loopback beside the game server.
    devserver::CloudSaveServer cloudSave;
    if (cloudSave.Start(0) != 0) game::PLCommonConfig::SetCloudBase(cloudSave.BaseUrl());

    android::SimulatedHost phone;
    if (options.editor) {
        engine::Application::SetEditor(true);
        game::PLCommonConfig::SetDebugGameServer(serverUrl);
    } else {
        const std::string profile =
            options.profile.empty() ? android::SimulatedHost::DefaultProfilePath() : options.profile;
        if (!phone.LoadProfileFile(profile)) {
            std::fprintf(stderr, "pickthree: the host profile %s is not a JSON object\n", profile.c_str());
            return 2;
        }
        phone.SetServerUrl(serverUrl);
        android::SetHost(&phone);
    }

    // Logged, so that any run can be replayed with --seed.
    const std::uint32_t seed = options.seed.value_or(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFFu));
    engine::Random::InitState(static_cast<int>(seed));
    engine::Debug::Log("pickthree: seed " + std::to_string(seed) + (options.seed ? "" : " (from the clock)"));

    engine::Debug::Log("pickthree: game server " + serverUrl + ", data folder " + dataFolder);
    game::CreateStartScene();

    std::unique_ptr<player::ScriptedPlayer> finger;
    std::unique_ptr<player::RunSummary> summary;
    if (options.autoplay) {
        summary = std::make_unique<player::RunSummary>();
        summary->Start();
        player::ScriptedPlayer::Options eyes;
        // The player sits through a full-screen ad as a person at the phone does.
        eyes.covered = [&phone] { return phone.ShowingFullScreenAd(); };
        finger = std::make_unique<player::ScriptedPlayer>(std::move(eyes));
        finger->Start();
    }

    bool stopping = false;
    // Game seconds for the last replies to land after the player stops, and for the server's cash page.
    constexpr double kSettleSeconds = 3.0;
    constexpr double kSummarySeconds = 10.0;
    double settleUntil = 0;
    while (!engine::Engine::HasQuit()) {
        engine::Engine::Step(1);
        const bool timeUp = options.seconds > 0 && engine::Time::unscaledTimeAsDouble() >= options.seconds;
        const bool inLobby = options.untilLobby && !stopping && game::CurrentMainState() == "MainLobbyState";
        if (inLobby) {
            engine::Debug::Log(lang::Format("pickthree: lobby entered after {0:0.000} s of game time",
                                            engine::Time::unscaledTimeAsDouble()));
        }
        if (!stopping && summary && (timeUp || stopRequested)) {
            // The player's hand leaves the phone; the replies in flight land, then the balances of
            // both sides are taken.
            if (finger->playing()) {
                finger->Stop();
                settleUntil = engine::Time::unscaledTimeAsDouble() + kSettleSeconds;
            }
            if (engine::Time::unscaledTimeAsDouble() >= settleUntil) summary->Finish();
            const bool answered =
                summary->Finished() || engine::Time::unscaledTimeAsDouble() >= settleUntil + kSummarySeconds;
            if (!answered) continue;
        }
        if (!stopping && (stopRequested || timeUp || inLobby)) {
            stopping = true;
            // As a phone does when the app leaves the screen: pause (the game saves), then quit.
            if (options.editor)
                engine::Engine::Pause(true);
            else
                phone.Pause();
            engine::Engine::Quit();
        }
    }
    if (finger) {
        finger->Stop();
        engine::Debug::Log(summary->Line());
        summary->Stop();
        // With the server in this process, both sides of the level can be compared.
        if (auto account = devServer.Running() ? devServer.FindAccount(game::HttpNetSetting::PlDeviceId) : std::nullopt) {
            const auto remote = game::GameMgr::Instance()->RemoteData();
            engine::Debug::Log(lang::Format("autoplay: level {0} on the client, {1} on the server",
                                            remote ? remote->level : 0, account->level));
        }
    }
    // The last pause's save runs on a worker: the game is over only once it is on the disk.
    fw::SaveUtil::WaitForSaves();
    engine::Engine::Shutdown();
    android::SetHost(nullptr);
    cloudSave.Stop();
    devServer.Stop();
    const std::map<std::string, std::string> failed = fw::SaveUtil::FailedSaves();
    for (const auto& [path, why] : failed)
        std::fprintf(stderr, "pickthree: the game could not be saved to %s: %s\n", path.c_str(), why.c_str());
    return failed.empty() ? 0 : 1;
}
