/*
 * Runs the app frame by frame. RunFrame picks a time delta, delivers pause requests, then drives
 * messages, frame steps, scene phases and routines in a fixed order, and ends with destruction and
 * quit. Step, RunFor, RunUntil and Run are loops around it that differ in when they stop. Two
 * process-wide states carry everything between calls: the frame time that Time reads, and the
 * loop's settings, queued requests and steps. Requests from other threads are queued under a mutex
 * or set as atomic flags, and the frame acts on them at its own points.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "lang/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineInternal.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"

namespace engine {

namespace detail {

// Created on first use and not freed, so code that runs during static destruction can still read
// the time.
FrameTime& Frame() {
    static FrameTime* frame = new FrameTime();
    return *frame;
}

// Rethrows to get the type back. A thrown value that is not a std::exception carries no text to
// log.
void LogException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("exception: ") + e.what());
    } catch (...) {
        Debug::LogError("exception: unknown");
    }
}

}  // namespace detail

namespace {

using SteadyClock = std::chrono::steady_clock;

// Held by shared_ptr because RunSteps works on a copy of the list: a step removed during its phase
// stays in memory, and the removed flag makes the copy skip it.
struct FrameStep {
    int id = 0;
    FramePhase phase = FramePhase::Input;
    int order = 0;
    std::function<void()> run;
    bool removed = false;
};

struct HostMessage {
    std::string objectName;
    std::string method;
    std::string text;
};

struct LoopState {
    bool virtualTime = true;
    double frameSeconds = 1.0 / 60.0;
    int targetFrameRate = 60;
    // False until a real-time frame has set lastFrameStart; that field has no meaning before then.
    bool paced = false;
    SteadyClock::time_point lastFrameStart;
    double virtualElapsed = 0;
    // Milliseconds already given to lang::Clock. Compared with virtualElapsed, it keeps rounding
    // errors from adding up.
    std::int64_t clockAdvancedMs = 0;

    std::atomic<bool> paused{false};
    std::atomic<bool> quitRequested{false};
    std::atomic<bool> quitDone{false};

    // Guards pauseRequests and messages, the two queues filled outside the frame.
    std::mutex requestMutex;
    std::vector<bool> pauseRequests;
    std::vector<HostMessage> messages;

    std::vector<std::shared_ptr<FrameStep>> steps;  // kept sorted by phase, order, id
    int nextStepId = 1;
};

LoopState& Loop() {
    static LoopState* loop = new LoopState();
    return *loop;
}

// The copy lets a step add or remove steps while the phase runs. One added now first runs the next
// time the phase comes round.
void RunSteps(FramePhase phase) {
    std::vector<std::shared_ptr<FrameStep>> steps;
    for (auto& s : Loop().steps)
        if (s->phase == phase) steps.push_back(s);
    for (auto& s : steps)
        if (!s->removed && s->run) detail::Guarded([&] { s->run(); });
}

// Fixed time follows scaled time in steps of 0.02 s. With frames of 1/60 s, frame one reaches
// 0.0167 and runs no pass, frame two reaches 0.0333 and runs one (to 0.02), frame three reaches
// 0.05 and runs one more (to 0.04).
void RunFixedSteps() {
    auto& f = detail::Frame();
    // 0.3333 / 0.02 is 16.67, so at most 17 passes per frame.
    const int maxSteps = static_cast<int>(std::ceil(detail::kMaximumDelta / detail::kFixedDelta));
    int steps = 0;
    while (f.fixedTime + detail::kFixedDelta <= f.time + detail::kTimeEpsilon) {
        // Reached only when another pass is still due after the limit. After a 1 s frame from
        // zero, 17 passes reach 0.34 and fixed time then jumps to 1.0.
        if (steps == maxSteps) {
            f.fixedTime = f.time;  // too far behind: drop the rest rather than stall
            break;
        }
        // Moved forward before the pass, so Time::time() inside FixedUpdate reads the end of the
        // step being run.
        f.fixedTime += detail::kFixedDelta;
        ++steps;
        f.inFixed = true;
        detail::RunFixedUpdate();
        f.inFixed = false;
    }
}

double NextFrameDelta(LoopState& loop) {
    if (loop.virtualTime) return loop.frameSeconds;
    const auto period = std::chrono::duration<double>(1.0 / loop.targetFrameRate);
    auto now = SteadyClock::now();
    // There is no earlier frame start to measure from, so the first frame counts as exactly one
    // period.
    if (!loop.paced) {
        loop.paced = true;
        loop.lastFrameStart = now;
        return period.count();
    }
    auto target = loop.lastFrameStart + std::chrono::duration_cast<SteadyClock::duration>(period);
    if (now < target) {
        std::this_thread::sleep_until(target);
        now = SteadyClock::now();
    }
    // Measured rather than assumed: a late frame gets a longer delta. The next target counts from
    // the actual start, so lost time is not made up by a burst of short frames.
    double delta = std::chrono::duration<double>(now - loop.lastFrameStart).count();
    loop.lastFrameStart = now;
    return delta;
}

// Rounds the running total, not each delta. At 1/60 s the totals round to 17, 33 and 50 ms, giving
// steps of 17, 16 and 17. With very short frames the 1 ms minimum lets the clock run ahead of the
// total.
void AdvanceVirtualClock(LoopState& loop, double delta) {
    loop.virtualElapsed += delta;
    const auto target = static_cast<std::int64_t>(std::llround(loop.virtualElapsed * 1000.0));
    const std::int64_t step = std::max<std::int64_t>(1, target - loop.clockAdvancedMs);
    lang::Clock::AdvanceMs(step);
    loop.clockAdvancedMs += step;
}

// Runs one frame; false when none ran because the app has quit.
bool RunFrame() {
    auto& loop = Loop();
    auto& f = detail::Frame();
    if (loop.quitDone) return false;
    detail::MarkMainThread();

    // Answers still in flight hold the clock where it is (Arrival.h).
    if (loop.virtualTime) detail::WaitForArrivals();
    const double delta = NextFrameDelta(loop);
    // Moves in paused frames too, so RunFor and RunUntil still reach their limits while the app is
    // paused.
    f.realtime += delta;
    if (loop.virtualTime) AdvanceVirtualClock(loop, delta);
    f.inFrame = true;

    // Taken out under the lock but delivered outside it, so OnApplicationPause can itself call
    // Pause without deadlock; that request waits for the next frame.
    std::vector<bool> pauseRequests;
    {
        std::lock_guard lock(loop.requestMutex);
        pauseRequests.swap(loop.pauseRequests);
    }
    for (bool paused : pauseRequests) {
        // Compared with the state left by the previous request: from running, true then false
        // delivers both, true then true delivers one.
        if (paused == loop.paused) continue;
        // Set before delivery, so IsPaused() already gives the new state inside the callback.
        loop.paused = paused;
        detail::DeliverPause(paused);
    }

    if (!loop.paused) {
        ++f.frameCount;
        f.unscaledDelta = delta;
        f.delta = delta * f.timeScale;
        f.time += f.delta;
        f.unscaledTime += delta;

        detail::LandArrivals(f.realtime);
        detail::DrainMainThread();
        // The same swap as for pauses: a message sent by a handler is delivered in the next frame.
        std::vector<HostMessage> messages;
        {
            std::lock_guard lock(loop.requestMutex);
            messages.swap(loop.messages);
        }
        for (auto& m : messages) detail::DeliverMessage(m.objectName, m.method, m.text);
        RunSteps(FramePhase::Input);
        detail::RunStarts();
        RunFixedSteps();
        // RunUpdate passes over components that have not started, so without this second call
        // those attached during the fixed passes would miss this frame's Update.
        detail::RunStarts();
        detail::RunUpdate();
        detail::StepRoutines();
        RunSteps(FramePhase::Animation);
        detail::RunLateUpdate();
    }
    // Outside the pause check: objects destroyed while paused are still freed, and a quit still
    // goes through.
    detail::RunDestruction();

    // Read after the phases, so a Quit from any of them ends this same frame. No later frame would
    // free what OnApplicationQuit destroys, hence the second destruction run.
    if (loop.quitRequested) {
        loop.quitDone = true;
        detail::DeliverQuit();
        detail::RunDestruction();
    }
    f.inFrame = false;
    return true;
}

// A nested frame would walk the scene and free objects while the outer frame is still using them.
bool RefuseInFrame(const char* what) {
    if (!detail::Frame().inFrame) return false;
    Debug::LogError(std::string("Engine::") + what + ": called from inside a frame");
    return true;
}

}  // namespace

// Time

float Time::deltaTime() {
    auto& f = detail::Frame();
    return static_cast<float>(f.inFixed ? detail::kFixedDelta : f.delta);
}

float Time::unscaledDeltaTime() {
    auto& f = detail::Frame();
    return f.inFixed ? fixedUnscaledDeltaTime() : static_cast<float>(f.unscaledDelta);
}

float Time::fixedDeltaTime() { return static_cast<float>(detail::kFixedDelta); }

// The unscaled time one fixed step covers: at scale 0.5 it is 0.04 s. At scale 0 it returns 0
// instead of dividing by zero.
float Time::fixedUnscaledDeltaTime() {
    float scale = detail::Frame().timeScale;
    return scale > 0 ? static_cast<float>(detail::kFixedDelta / scale) : 0.0f;
}

float Time::maximumDeltaTime() { return static_cast<float>(detail::kMaximumDelta); }

float Time::timeScale() { return detail::Frame().timeScale; }

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(scale >= 0)) {
        Debug::LogWarning("Time::SetTimeScale: scale must not be negative, using 0");
        scale = 0;
    }
    detail::Frame().timeScale = scale;
}

float Time::time() { return static_cast<float>(timeAsDouble()); }

// During a fixed pass this is the step's time, which can lie behind the frame's time.
double Time::timeAsDouble() {
    auto& f = detail::Frame();
    return f.inFixed ? f.fixedTime : f.time;
}

float Time::unscaledTime() { return static_cast<float>(detail::Frame().unscaledTime); }
double Time::unscaledTimeAsDouble() { return detail::Frame().unscaledTime; }

float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }

double Time::realtimeSinceStartupAsDouble() {
    auto& loop = Loop();
    double t = detail::Frame().realtime;
    // Real time also moves within a frame.
    if (!loop.virtualTime && loop.paced)
        t += std::chrono::duration<double>(SteadyClock::now() - loop.lastFrameStart).count();
    return t;
}

int Time::frameCount() { return detail::Frame().frameCount; }
bool Time::inFixedTimeStep() { return detail::Frame().inFixed; }

// Engine

void Engine::UseVirtualTime(double frameSeconds) {
    // NaN is refused as well. A refused call leaves the current time source as it was.
    if (!(frameSeconds > 0)) {
        Debug::LogError("Engine::UseVirtualTime: the frame length must be positive");
        return;
    }
    auto& loop = Loop();
    loop.virtualTime = true;
    loop.frameSeconds = frameSeconds;
    lang::Clock::SetVirtual(true);
    detail::MarkMainThread();
    Worker::Start();
}

void Engine::UseRealTime(int targetFrameRate) {
    if (targetFrameRate <= 0) {
        Debug::LogError("Engine::UseRealTime: the frame rate must be positive, using 60");
        targetFrameRate = 60;
    }
    auto& loop = Loop();
    loop.virtualTime = false;
    loop.targetFrameRate = targetFrameRate;
    // Starts pacing afresh, so time spent before the switch does not end up in the first delta.
    loop.paced = false;
    lang::Clock::SetVirtual(false);
    detail::MarkMainThread();
    Worker::Start();
}

bool Engine::IsVirtualTime() { return Loop().virtualTime; }
double Engine::FrameSeconds() { return Loop().frameSeconds; }
int Engine::TargetFrameRate() { return Loop().targetFrameRate; }

int Engine::Step(int frames) {
    if (RefuseInFrame("Step")) return 0;
    int ran = 0;
    while (ran < frames && RunFrame()) ++ran;
    return ran;
}

// At 1/60 s a run of 0.1 s takes 6 frames; the epsilon prevents a seventh when the summed deltas
// fall just short.
int Engine::RunFor(double seconds) {
    if (RefuseInFrame("RunFor")) return 0;
    auto& f = detail::Frame();
    const double start = f.realtime;
    int ran = 0;
    while (f.realtime - start + detail::kTimeEpsilon < seconds && RunFrame()) ++ran;
    return ran;
}

bool Engine::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    if (RefuseInFrame("RunUntil")) return false;
    auto& f = detail::Frame();
    const double start = f.realtime;
    while (true) {
        // Tested before the time limit, so a condition met by the last allowed frame still counts,
        // and a limit of 0 checks once without running a frame. An empty done runs to the limit
        // and returns false.
        if (done && done()) return true;
        if (f.realtime - start + detail::kTimeEpsilon >= maxSeconds) return false;
        if (!RunFrame()) return done && done();
    }
}

int Engine::Run() {
    if (RefuseInFrame("Run")) return 0;
    int ran = 0;
    while (RunFrame()) ++ran;
    return ran;
}

bool Engine::InFrame() { return detail::Frame().inFrame; }

void Engine::Pause(bool paused) {
    auto& loop = Loop();
    std::lock_guard lock(loop.requestMutex);
    loop.pauseRequests.push_back(paused);
}

bool Engine::IsPaused() { return Loop().paused; }

void Engine::Quit() { Loop().quitRequested = true; }

bool Engine::HasQuit() { return Loop().quitDone; }

void Engine::LoadScene() { detail::RequestSceneLoad(); }

void Engine::AtFrameEnd(std::function<void()> work) {
    if (work) detail::RequestFrameEnd(std::move(work));
}

int Engine::AddFrameStep(FramePhase phase, std::function<void()> step, int order) {
    auto& loop = Loop();
    auto entry = std::make_shared<FrameStep>();
    entry->id = loop.nextStepId++;
    entry->phase = phase;
    entry->order = order;
    entry->run = std::move(step);
    // upper_bound places the entry after those of equal phase and order, which keeps ids ascending
    // without comparing them: adding order 0 to orders 0 and 5 puts it between them.
    auto at = std::upper_bound(loop.steps.begin(), loop.steps.end(), entry, [](auto& a, auto& b) {
        if (a->phase != b->phase) return a->phase < b->phase;
        return a->order < b->order;
    });
    loop.steps.insert(at, entry);
    return entry->id;
}

// Besides leaving the list, the step is flagged for a RunSteps copy that may be in progress. An
// unknown id does nothing.
void Engine::RemoveFrameStep(int id) {
    auto& steps = Loop().steps;
    for (auto it = steps.begin(); it != steps.end(); ++it)
        if ((*it)->id == id) {
            (*it)->removed = true;
            steps.erase(it);
            return;
        }
}

void Engine::Shutdown() {
    if (RefuseInFrame("Shutdown")) return;
    auto& loop = Loop();
    auto& f = detail::Frame();
    Worker::WaitIdle();
    f.inFrame = true;  // what OnDestroy destroys waits for the destruction pass
    detail::StopAllRoutines();
    detail::DestroyAllObjects();
    // Again, for routines started by OnDisable or OnDestroy.
    detail::StopAllRoutines();
    f.inFrame = false;
    // Teardown may have queued more work. Waiting before the clears below means that what those
    // tasks post is dropped too.
    Worker::WaitIdle();
    detail::ClearArrivals();
    detail::ClearMainThread();
    {
        std::lock_guard lock(loop.requestMutex);
        loop.pauseRequests.clear();
        loop.messages.clear();
    }
    // Also puts the time scale back to 1.
    f = detail::FrameTime();
    loop.paused = false;
    loop.quitRequested = false;
    loop.quitDone = false;
    loop.paced = false;
    loop.virtualElapsed = 0;
    loop.clockAdvancedMs = 0;
}

void SendMessage(std::string objectName, std::string method, std::string text) {
    auto& loop = Loop();
    std::lock_guard lock(loop.requestMutex);
    loop.messages.push_back({std::move(objectName), std::move(method), std::move(text)});
}

}  // namespace engine
