#pragma once
// Touch input. A tap is queued and runs at the input point of the next frame (the engine's input
// hook): the topmost visible, touchable object under the point is hit; touch-begin goes to it and
// bubbles up to the root; then the click goes to it and bubbles up the same way (see
// GObject::FireClick). Hit testing walks the children from the top: an invisible or untouchable
// object is skipped with everything inside it, a component that is not opaque is hit only through
// its children, and a list hits its items only inside its own bounds. When nothing else is hit, the
// root is.
#include <cstdint>

#include "platform/gui/GObject.h"

namespace gui {

class Stage {
public:
    // Screen coordinates (pixels).
    static void Tap(float x, float y);
    static int PendingTaps();
    // Runs the queued taps now; the input step calls it each frame.
    static void ProcessInput();
    static GObject* HitTest(float x, float y);
    // Device-clock time (epoch milliseconds) of the last tap that ran; -1 before the first.
    static std::int64_t LastTouchTime();
    // The object the last tap hit (the root when it hit nothing else), nullptr before the first.
    static GObject* LastTouchTarget();

    // Back to the state of a fresh process: no taps queued, none run yet. For tests that run many
    // cases in one process.
    static void Reset();
};

}  // namespace gui
