#pragma once
// Shared between the engine's own sources; not for use outside platform/engine.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine::detail {

constexpr double kFixedDelta = 0.02;
constexpr double kMaximumDelta = 1.0 / 3.0;
// Summed frame deltas drift by rounding; time comparisons allow this much.
constexpr double kTimeEpsilon = 1e-6;

struct FrameTime {
    double delta = 0;
    double unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    int frameCount = 0;
    bool inFixed = false;
    bool inFrame = false;
};
FrameTime& Frame();

// Logs "exception: " + what().
void LogException(const std::exception_ptr& error);

template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
        LogException(std::current_exception());
    }
}

// Lifecycle calls into components and the scene's bookkeeping.
struct EngineAccess {
    static void Awake(Component& c) { c.Awake(); }
    static void OnEnable(Component& c) { c.OnEnable(); }
    static void Start(Component& c) { c.Start(); }
    static void FixedUpdate(Component& c) { c.FixedUpdate(); }
    static void Update(Component& c) { c.Update(); }
    static void LateUpdate(Component& c) { c.LateUpdate(); }
    static void OnDisable(Component& c) { c.OnDisable(); }
    static void OnDestroy(Component& c) { c.OnDestroy(); }
    static void OnApplicationPause(Component& c, bool paused) { c.OnApplicationPause(paused); }
    static void OnApplicationQuit(Component& c) { c.OnApplicationQuit(); }
    static bool Started(const Component& c) { return c.started_; }
    static void SetStarted(Component& c) { c.started_ = true; }
    static bool Awoken(const Component& c) { return c.awoken_; }
    static const std::vector<std::pair<std::string, Component::MessageHandler>>& Messages(
        const Component& c) {
        return c.messages_;
    }
    // Awake/OnEnable or OnDisable for the subtree under top whose state just changed.
    static void ActiveChanged(GameObject* top, bool nowActive);
    // One pass over the marked objects: OnDisable, OnDestroy, then freeing. Returns whether any was found.
    static bool DestroyMarked();
};

// Scene phases (GameObject.cpp).
void RunStarts();
void RunFixedUpdate();
void RunUpdate();
void RunLateUpdate();
void DeliverPause(bool paused);
void DeliverQuit();
void DeliverMessage(const std::string& objectName, const std::string& method, const std::string& text);
// Destroys the marked objects, then performs a requested scene load.
void RunDestruction();
void RequestFrameEnd(std::function<void()> work);
void RequestSceneLoad();
void DestroyAllObjects();

// Routines (Routine.cpp).
void StepRoutines();
void StopRoutinesOf(const Component* owner);
void StopAllRoutines();

// Answers of work off the main thread (Arrival.cpp): wait until none is in flight; run the landed
// ones due by `now` (frame realtime); drop them all.
void WaitForArrivals();
void LandArrivals(double now);
void ClearArrivals();

// Main-thread queue (Worker.cpp).
void DrainMainThread();
void ClearMainThread();
void MarkMainThread();

}  // namespace engine::detail
