#pragma once
// The shell's window system in a headless world: the asset module and the window manager on top of
// the phone's bridge against a scripted host (AdFixture), the ad rules set up with one feed-ad slot,
// and the app driven every frame, so windows, events, timers and tweens run as in the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/core/App.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/PLRule.h"
#include "shell/ui/PaneManager.h"
#include "tests/game/sdk/AdTestSupport.h"
#include "tests/support/WindowModule.h"

namespace uitest {

class ShellUi : public adtest::AdFixture {
protected:
    ShellUi() {
        dynamic_cast<game::PLRule*>(game::PL::Rule())->init();
        dynamic_cast<game::PLConfig*>(game::PL::PLConfig())
            ->setConfigString(R"({"expressads":[{"code":"e-0","ecpm":1}]})");
        sdktest::Drain();
        world.Spawn<adtest::AppTicker>("AppTicker");
    }

    // Frames until done() holds; false after two seconds of frames.
    bool StepUntil(const std::function<bool()>& done) { return world.RunUntil(done, 2.0); }

    // The window of T once the manager has it open.
    template <class T>
    T* OpenWindow() {
        return windows.OpenWindow<T>();
    }

    testsupport::WindowModule windows{world};
    game::PaneManager* manager = windows.manager;
};

}  // namespace uitest
