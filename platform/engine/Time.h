#pragma once
// Frame time as the engine sees it. Read on the main thread.

namespace engine {

class Time {
public:
    // The frame's scaled delta in seconds; inside a fixed step, the fixed step.
    static float deltaTime();
    // The frame's delta, not scaled; inside a fixed step, the fixed step's unscaled length.
    static float unscaledDeltaTime();
    // Length of one fixed step in scaled seconds (0.02).
    static float fixedDeltaTime();
    // The fixed step measured in unscaled seconds (fixed step / time scale).
    static float fixedUnscaledDeltaTime();
    // At most this much scaled time is caught up by fixed steps in one frame; the rest is dropped.
    static float maximumDeltaTime();

    static float timeScale();
    // Negative scales are refused (logged, treated as 0).
    static void SetTimeScale(float scale);

    // Scaled seconds since the engine started, at the start of this frame (the fixed clock inside a
    // fixed step).
    static float time();
    static double timeAsDouble();
    // Unscaled seconds of running frames (a paused app does not add to it).
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // Seconds since the engine started, paused time included. Virtual runs count frame deltas.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();

    // The number of the current frame: 0 before the first, 1 during the first.
    static int frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
