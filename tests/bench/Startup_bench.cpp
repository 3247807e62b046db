// Start-up cost: the whole game from the start scene to the lobby on a virtual clock against the
// in-process development server, as `pickthree --fast` runs it; the longest frame on that road, as
// the main thread's own processor time (what the frame's work costs; a shared machine that takes
// the processor away adds only to the wall time) and as wall time; the peak memory there; and the
// main-thread cost of one lobby frame. The first frame includes the building of the start scene.
// PT_BENCH_FRAMES=1 prints every frame of the boot, with the page faults the main thread took in it.
// The game's statics start once per process, so the boot is measured once per run (run the binary
// several times for a median).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "tests/support/GameBoot.h"
#include "tests/support/World.h"

namespace {

struct Booted {
    std::unique_ptr<testsupport::World> world;
    std::unique_ptr<testsupport::GameBoot> game;
    double bootSeconds = 0;
    double longestFrameSeconds = 0;     // wall
    double longestFrameCpuSeconds = 0;  // the main thread's processor time
    int longestFrame = -1;              // the frame of the longest processor time
    int frames = 0;
    long peakKb = 0;
    bool inLobby = false;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long ThreadFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt + u.ru_majflt;
}

long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Frames as the app runs them with --fast: no waiting for the network between frames.
// Kept until the process ends; only the server is stopped at exit, so its threads are gone before
// the statics they use.
Booted& Game() {
    static Booted* booted = [] {
        engine::Debug::SetSilent(true);
        Booted b;
        const auto start = std::chrono::steady_clock::now();
        b.world = std::make_unique<testsupport::World>();
        b.game = std::make_unique<testsupport::GameBoot>(*b.world);
        // The start scene's set-up (the launcher's creation hook) belongs to the first frame, as it
        // does on an engine that loads the scene in its first frame.
        auto frameStart = std::chrono::steady_clock::now();
        double cpuStart = ThreadCpuSeconds();
        long faultsStart = ThreadFaults();
        b.game->Start();
        for (int frame = 0; frame < 200000 && !b.inLobby; ++frame) {
            if (frame > 0) {
                frameStart = std::chrono::steady_clock::now();
                cpuStart = ThreadCpuSeconds();
                faultsStart = ThreadFaults();
            }
            engine::Engine::Step(1);
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
            const double cpu = ThreadCpuSeconds() - cpuStart;
            b.longestFrameSeconds = std::max(b.longestFrameSeconds, took);
            if (cpu > b.longestFrameCpuSeconds) {
                b.longestFrameCpuSeconds = cpu;
                b.longestFrame = frame;
            }
            if (std::getenv("PT_BENCH_FRAMES"))
                std::fprintf(stderr, "frame %d cpu %.3f ms wall %.3f ms faults %ld %s\n", frame, cpu * 1e3,
                             took * 1e3, ThreadFaults() - faultsStart, b.game->MainState().c_str());
            b.frames = frame + 1;
            b.inLobby = b.game->MainState() == "MainLobbyState";
        }
        b.bootSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        b.peakKb = PeakKb();
        return new Booted(std::move(b));
    }();
    static const bool stopAtExit = [] { return std::atexit([] { Game().game->server.Stop(); }) == 0; }();
    (void)stopAtExit;
    return *booted;
}

void BM_BootToLobby(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Game().inLobby);
    if (!Game().inLobby) state.SkipWithError("the game did not reach the lobby");
    state.counters["boot_ms"] = Game().bootSeconds * 1000.0;
    state.counters["longest_frame_cpu_ms"] = Game().longestFrameCpuSeconds * 1000.0;
    state.counters["longest_frame_wall_ms"] = Game().longestFrameSeconds * 1000.0;
    state.counters["longest_frame"] = Game().longestFrame;
    state.counters["frames"] = Game().frames;
    state.counters["VmHWM_kB"] = static_cast<double>(Game().peakKb);
}
BENCHMARK(BM_BootToLobby)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of the running lobby: heartbeats, timers and the per-frame work of every module.
void BM_LobbyFrame(benchmark::State& state) {
    if (!Game().inLobby) {
        state.SkipWithError("the game did not reach the lobby");
        return;
    }
    for (auto _ : state) engine::Engine::Step(1);
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
