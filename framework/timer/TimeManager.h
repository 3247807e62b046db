#pragma once
// The process-wide timer service. It hangs itself on App's update, fixed-update and late-update
// events at first use; each event runs a pass over its own list of timers. Timers are addressed
// by ids from 1; an id is not reused before the counter wraps, so a stale id addresses nothing.
#include <memory>

#include "framework/timer/ITimer.h"

namespace fw {

class TimerBase;

class TimeManager {
public:
    // One start per kind. Nothing fires during the start itself. An update type outside the three
    // lists throws std::out_of_range and registers nothing.
    static int StartDelay(float delay, lang::Action command, lang::Action onCompleted = {},
                          TimerUpdateType updateType = TimerUpdateType::Update, bool isUnscale = false);
    static int StartDelayFrame(int delay, lang::Action command, lang::Action onCompleted = {},
                               TimerUpdateType updateType = TimerUpdateType::Update, bool isUnscale = false);
    static int StartLoop(int loopNum, float interval, lang::Action command, lang::Action onCompleted = {},
                         TimerUpdateType updateType = TimerUpdateType::Update, bool isUnscale = false);
    static int StartLoopFrame(int loopNum, int interval, lang::Action command, lang::Action onCompleted = {},
                              TimerUpdateType updateType = TimerUpdateType::Update, bool isUnscale = false);
    static int StartDelayLoop(float delay, int loopNum, float interval, lang::Action command,
                              lang::Action onCompleted = {},
                              TimerUpdateType updateType = TimerUpdateType::Update, bool isUnscale = false);
    static int StartDelayFrameLoop(int delay, int loopNum, int interval, lang::Action command,
                                   lang::Action onCompleted = {},
                                   TimerUpdateType updateType = TimerUpdateType::Update,
                                   bool isUnscale = false);

    // True while the id is registered: a timer that completed or was stopped stays registered until
    // the next pass of its list sweeps it.
    static bool IsUpdate(int id);
    // Unregistered ids are ignored. Stop ends the timer without its completion callback.
    static void Pause(int id);
    static void Resume(int id);
    static void Stop(int id);

    static void OnUpdate(float deltaTime, float unscaleDeltaTime);
    static void OnFixedUpdate(float deltaTime, float unscaleDeltaTime);
    static void OnLateUpdate(float deltaTime, float unscaleDeltaTime);

    // Back to the state of a fresh process: no timers, ids from 1 again, App's ticks heard again on the
    // next use (after App::Reset). For tests that run many cases in one process.
    static void Reset();

private:
    struct State;
    static std::unique_ptr<State>& slot();
    static State& state();
    template <class T, class N>
    static int StartTimer(N delay, int loopNum, N interval, lang::Action command, lang::Action onCompleted,
                          TimerUpdateType updateType, bool isUnscale);
    static int Register(std::shared_ptr<TimerBase> timer, lang::Action command, lang::Action onCompleted,
                        TimerUpdateType updateType, bool isUnscale);
    static void UpdateTimer(float deltaTime, float unscaleDeltaTime, int list);
    static void RecycleTimer(TimerBase* timer);
    static ITimer* Find(int id);
};

}  // namespace fw
