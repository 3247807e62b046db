/*
 * Keeps a process-wide queue of actions and runs the first one when no blocking window is open.
 * Pushes and window-close events both restart one delay timer, whose end calls RunCheck. Each
 * check runs at most one action; the next waits for another trigger, such as the close of the
 * window just opened. Init must have subscribed to the close event for that chain to continue.
 */
#include "shell/util/ViewUtil.h"

#include <algorithm>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "rewards/reward/WinFlyReward.h"
#include "shell/notice/WinNotice.h"
#include "shell/ui/BasePaneScene.h"

namespace game {

namespace {

struct State {
    std::vector<lang::Action> windowQueueAction;
    int timer = 0;  // no timer has id 0
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const std::vector<lang::Action>& ViewUtil::Queue() { return state().windowQueueAction; }

void ViewUtil::Reset() { state() = State{}; }

void ViewUtil::Init() {
    if (auto* events = fw::App::Module<fw::IEventManager>()) {
        events->Subscribe(fw::Ui_Hidewindow, fw::EventDelegate2(&ViewUtil::CheckShowWindowQueue));
    } else {
        fw::LogUtil::LogError("ViewUtil::Init->没有事件模块");
    }
}

void ViewUtil::ShowWindowByQueue(lang::Action action, bool canMoreOne) {
    auto& queue = state().windowQueueAction;
    // Equality is that of lang::Action, and the action now being run still counts as queued.
    if (canMoreOne || std::find(queue.begin(), queue.end(), action) == queue.end()) {
        queue.push_back(std::move(action));
    }
    // Also reached when the action was a duplicate, so a refused push still restarts the timer.
    CheckShowWindowQueue({}, {});
}

void ViewUtil::CheckShowWindowQueue(const std::any&, const std::any&) {
    State& s = state();
    // Triggers at 0, 0.1 and 0.15 s lead to a single check at 0.35 s. On the first call the id is
    // 0, which matches no timer.
    fw::TimeManager::Stop(s.timer);
    s.timer = fw::TimeManager::StartDelay(kCheckDelay, lang::Action(&ViewUtil::RunCheck));
}

void ViewUtil::RunCheck() {
    auto& queue = state().windowQueueAction;
    if (queue.empty() || isHaveWindowShow()) return;
    // Copied out first: the action may push more actions, which go to the end of the queue.
    lang::Action first = queue.front();
    first.Invoke();
    auto& after = state().windowQueueAction;
    // Removed only after the call. The emptiness test covers an action that cleared the queue
    // itself, for example through CloseAllPopWindow.
    if (!after.empty()) after.erase(after.begin());
}

bool ViewUtil::isHaveWindowShow() {
    auto* uiManager = fw::App::Module<fw::IUIManager>();
    // Without a window manager nothing counts as open, so queued actions are not held back.
    if (!uiManager) return false;
    return uiManager->IsOpenByPredicate([](fw::IUIWindow* window) {
        // dynamic_cast also matches classes derived from these three, so every BasePaneScene
        // subclass is exempt.
        return window && window->IsOpen() && !dynamic_cast<BasePaneScene*>(window) &&
               !dynamic_cast<WinFlyReward*>(window) && !dynamic_cast<WinNotice*>(window);
    });
}

void ViewUtil::CloseAllPopWindow() {
    // Pending actions are dropped, not run. A check still due from the timer then finds the queue
    // empty and returns.
    state().windowQueueAction.clear();
    if (auto* uiManager = fw::App::Module<fw::IUIManager>()) uiManager->CloseAll();
}

}  // namespace game
