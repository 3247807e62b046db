#pragma once
// Step-wise routines for code that is not itself an engine object. They run on one kept-alive host
// object, "CoroutineInstance", and are addressed by int ids from 1 that are not reused before the
// counter wraps, so a stale id stops nothing.
//
// An id is registered for exactly as long as its routine runs: it is released when the routine ends,
// when it is stopped, and when it throws (the engine logs the exception and the routine ends there).
#include <map>

#include "framework/timer/IDPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace fw {

class CoroutineInstance : public engine::Component {
public:
    engine::RoutineHandle CoroutineStart(engine::Routine routine) {
        return StartCoroutine(std::move(routine));
    }
    void CoroutineStop(const engine::RoutineHandle& handle) { StopCoroutine(handle); }
};

class CoroutineUtil {
public:
    // 0 when the routine could not be started (the engine refused it, logged).
    static int StartCoroutine(engine::Routine routine);
    // An id that is not registered is ignored.
    static void StopCoroutine(int id);
    static bool IsRunning(int id);
    // The host component, made (and kept across scene loads) on first use.
    static CoroutineInstance* Instance();

    // Back to the state of a fresh process: no routines listed, ids from 1 again. Call it once the
    // engine is torn down. For tests that run many cases in one process.
    static void Reset();

private:
    struct State {
        std::map<int, engine::RoutineHandle> routines;
        IDPool idPool{1};
        engine::Weak<CoroutineInstance> host;
    };
    static State& state();
    // Takes the id out of the map and releases it; a second call for the same id does nothing.
    static void Finish(int id);
    static engine::Routine ExecuteCoroutine(engine::Routine routine, int id);
};

}  // namespace fw
