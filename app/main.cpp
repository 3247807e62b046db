// The headless game: boots the engine with the launcher and runs until stopped.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/core/Launch.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

struct Options {
    double seconds = 0;  // 0: until stopped
    bool fast = false;
    bool quiet = false;
};

void Usage() {
    std::fputs(
        "usage: pickthree [--seconds N] [--fast] [--quiet]\n"
        "  --seconds N  stop after N seconds of game time\n"
        "  --fast       virtual clock, as fast as the machine goes\n"
        "  --quiet      log only warnings and errors\n",
        stderr);
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            o.seconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || o.seconds < 0) return false;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else {
            return false;
        }
    }
    return true;
}

class HeadlessLaunch : public fw::NodeAbstractLaunch {
public:
    std::vector<fw::IBootstrap*> GetBootstraps() override { return {}; }
};

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

// A phone sends pause before the app leaves the screen, then quit.
void Stop() {
    engine::Engine::Pause(true);
    engine::Engine::Quit();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    if (options.quiet) engine::Debug::SetMinimumLevel(engine::LogLevel::Warning);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (options.fast)
        engine::Engine::UseVirtualTime();
    else
        engine::Engine::UseRealTime(60);

    auto* root = engine::GameObject::Create("EngineLaunch");
    engine::GameObject::DontDestroyOnLoad(root);
    root->AddComponent<HeadlessLaunch>();

    bool stopping = false;
    while (!engine::Engine::HasQuit()) {
        engine::Engine::Step(1);
        bool timeUp = options.seconds > 0 && engine::Time::unscaledTimeAsDouble() >= options.seconds;
        if (!stopping && (stopRequested || timeUp)) {
            stopping = true;
            Stop();
        }
    }
    engine::Engine::Shutdown();
    return 0;
}
