// The headless game: the start scene on the engine, the simulated phone as the host, and the
// development game server in-process unless another server is named. Runs until stopped.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "framework/data/SaveUtil.h"
#include "platform/android/SimulatedHost.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "shell/launch/EngineLaunch.h"
#include "tools/devserver/Server.h"
#include "tools/player/RunSummary.h"
#include "tools/player/ScriptedPlayer.h"

namespace {

struct Options {
    double seconds = 0;  // 0: until stopped
    bool fast = false;
    bool quiet = false;
    bool help = false;
    bool autoplay = false;
    std::string server;   // empty: the in-process development server
    std::string profile;  // empty: the default host profile
    std::string data;     // empty: the default data folder
};

void Usage(std::FILE* out) {
    std::fputs(
        "usage: pickthree [--seconds N] [--fast] [--quiet] [--autoplay] [--server URL] [--profile FILE]\n"
        "                 [--data DIR]\n"
        "  --seconds N     stop after N seconds of game time\n"
        "  --fast          virtual clock, as fast as the machine goes\n"
        "  --quiet         log only warnings and errors\n"
        "  --autoplay      a scripted player taps the board and the windows as a finger would, a tap\n"
        "                  about every 0.6 s of game time; the run ends with a one-line summary\n"
        "  --server URL    play against this game server instead of the in-process development server\n"
        "  --profile FILE  the simulated phone's profile (default: assets/host/default-profile.json)\n"
        "  --data DIR      where the save files go (default: $XDG_DATA_HOME/pickthree or\n"
        "                  ~/.local/share/pickthree)\n"
        "  --help          this text\n"
        "Ctrl-C pauses the game (which saves) and quits.\n",
        out);
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--seconds" && hasValue) {
            char* end = nullptr;
            o.seconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(o.seconds >= 0)) return false;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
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

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage(stderr);
        return 2;
    }
    if (options.help) {
        Usage(stdout);
        return 0;
    }
    if (options.quiet) engine::Debug::SetMinimumLevel(engine::LogLevel::Warning);

    // The modules fix their file paths when they are made, so the folder comes first.
    std::string dataFolder = options.data.empty() ? DefaultDataFolder() : options.data;
    if (dataFolder.empty()) {
        std::fputs("pickthree: no home folder; name a data folder with --data DIR\n", stderr);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec || !std::filesystem::is_directory(dataFolder)) {
        std::fprintf(stderr, "pickthree: cannot use the data folder %s: %s\n", dataFolder.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return 1;
    }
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
    } else if (serverUrl.back() != '/') {
        serverUrl += '/';  // the game appends its paths as they stand
    }

    android::SimulatedHost phone;
    const std::string profile =
        options.profile.empty() ? android::SimulatedHost::DefaultProfilePath() : options.profile;
    if (!phone.LoadProfileFile(profile)) {
        std::fprintf(stderr, "pickthree: the host profile %s is not a JSON object\n", profile.c_str());
        return 2;
    }
    phone.SetServerUrl(serverUrl);
    android::SetHost(&phone);

    engine::Debug::Log("pickthree: game server " + serverUrl + ", data folder " + dataFolder);
    game::CreateStartScene();

    std::unique_ptr<player::ScriptedPlayer> finger;
    std::unique_ptr<player::RunSummary> summary;
    if (options.autoplay) {
        summary = std::make_unique<player::RunSummary>();
        summary->Start();
        finger = std::make_unique<player::ScriptedPlayer>();
        finger->Start();
    }

    bool stopping = false;
    while (!engine::Engine::HasQuit()) {
        engine::Engine::Step(1);
        const bool timeUp = options.seconds > 0 && engine::Time::unscaledTimeAsDouble() >= options.seconds;
        if (!stopping && (stopRequested || timeUp)) {
            stopping = true;
            // As a phone does when the app leaves the screen: pause (the game saves), then quit.
            phone.Pause();
            engine::Engine::Quit();
        }
    }
    if (finger) {
        finger->Stop();
        engine::Debug::Log(summary->Line());
        summary->Stop();
    }
    engine::Engine::Shutdown();
    android::SetHost(nullptr);
    devServer.Stop();
    return 0;
}
