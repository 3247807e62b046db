#pragma once
// The popup queue: windows that the game pushes on its own are shown one at a time, only while no
// ordinary window is open. A check runs 0.2 s after its last trigger (a push or any window close), so a
// closing window has finished and a burst of triggers gives one check.
#include <any>
#include <vector>

#include "lang/Delegate.h"

namespace game {

class ViewUtil {
public:
    static constexpr float kCheckDelay = 0.2f;

    ViewUtil() = delete;

    // Checks on every window close from now on. Once, at lobby entry.
    static void Init();
    // Appends action, unless canMoreOne is false and an equal action is already queued; then checks.
    static void ShowWindowByQueue(lang::Action action, bool canMoreOne);
    // Restarts the 0.2 s check timer.
    static void CheckShowWindowQueue(const std::any& sender, const std::any& args);
    // Whether a blocking window is open: any open window but the scenes, the coin flight and the toasts.
    static bool isHaveWindowShow();
    // Empties the queue and closes every window but the toasts.
    static void CloseAllPopWindow();

    // The queued actions, oldest first.
    static const std::vector<lang::Action>& Queue();

    // Back to the state of a fresh process. For tests that run many cases in one process.
    static void Reset();

private:
    static void RunCheck();
};

}  // namespace game
