#pragma once
// The headless engine: the frame loop, its time source, and the app's pause and quit moments.
//
// One frame, in this order:
//   0. pause / resume requests made since the last frame: OnApplicationPause(bool) to the components
//      of active objects. While the app is paused a frame does nothing else but let time pass.
//   1. answers of work off the main thread that are due (Arrival.h), then posted main-thread tasks
//      (MainThread::Post), those queued before the frame began
//   2. host messages to named objects (SendMessage)
//   3. input steps (FramePhase::Input hooks, e.g. the gui stage's taps)
//   4. Start of components not yet started, then the fixed steps: as many FixedUpdate passes of
//      0.02 s as the scaled time needs (at most Time::maximumDeltaTime's worth per frame)
//   5. Start of components added since, then Update of the components of active objects, in
//      creation order (the launcher calls App::Update here)
//   6. routines (see Routine.h)
//   7. animation steps (FramePhase::Animation hooks: tweens, transitions, skeletal animations)
//   8. LateUpdate of the components of active objects, in creation order
//   9. destruction of the objects destroyed during the frame, then a requested scene load
//  10. quit, when requested: OnApplicationQuit to the components of active objects; the loop ends
// What a callback throws is logged ("exception: " + what()) and the frame goes on.
//
// Time runs on a virtual clock (a fixed frame delta; lang::Clock advances by each frame's unscaled
// delta, at least 1 ms, so two frames never share a clock value; a frame first waits for the answers
// still in flight) or in real time (frames paced to a
// target rate, measured deltas, lang::Clock on the system clock).
#include <functional>
#include <string>

namespace engine {

enum class FramePhase {
    Input,      // after host messages, before the fixed steps
    Animation,  // after routines, before LateUpdate
};

class Engine {
public:
    // Virtual time: each frame lasts frameSeconds (> 0). Puts lang::Clock into virtual mode.
    static void UseVirtualTime(double frameSeconds = 1.0 / 60.0);
    // Real time: frames paced to the target rate, lang::Clock on the system clock.
    static void UseRealTime(int targetFrameRate = 60);
    static bool IsVirtualTime();
    static double FrameSeconds();
    static int TargetFrameRate();

    // Runs frames; each returns the number of frames run. They stop early once the app has quit,
    // and refuse to run from inside a frame (logged, 0).
    static int Step(int frames = 1);
    // Runs frames until at least this many unscaled seconds have passed.
    static int RunFor(double seconds);
    // Runs frames until done() is true (checked before each frame) or maxSeconds have passed;
    // returns whether done() came true.
    static bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    // Runs frames until Quit.
    static int Run();
    static bool InFrame();

    // Callable from any thread. Takes effect at the start of the next frame (step 0 above); a pause
    // and a resume asked for before that frame are both delivered, in order. Asking for the state
    // the app is already in does nothing.
    static void Pause(bool paused);
    static bool IsPaused();
    // Callable from any thread. The current frame (or the next one, between frames) runs to its end,
    // then OnApplicationQuit is delivered and no more frames run until Shutdown.
    static void Quit();
    static bool HasQuit();

    // Destroys every object whose root is not kept (DontDestroyOnLoad), at the end of the current
    // frame (of the next one when called between frames).
    static void LoadScene();
    // Runs work at the end of the current frame (of the next one when called between frames), after
    // that frame's destruction and requested scene load: where a scene's new objects are made.
    static void AtFrameEnd(std::function<void()> work);

    // Adds a per-frame step run in the given phase; lower order first, then in order of adding.
    // Returns an id for RemoveFrameStep. Steps read the frame time from Time.
    static int AddFrameStep(FramePhase phase, std::function<void()> step, int order = 0);
    static void RemoveFrameStep(int id);

    // Back to a fresh engine: destroys every object (OnDisable, OnDestroy), stops all routines, waits
    // for worker tasks, drops queued tasks and messages, resets frame time, pause and quit.
    // Frame steps, the time source and the random state are kept.
    static void Shutdown();
};

// Callable from any thread. At the next frame, the first active object named objectName has every one
// of its components that registered a handler for method called with text. A missing object or
// receiver is logged as a warning.
void SendMessage(std::string objectName, std::string method, std::string text);

}  // namespace engine
