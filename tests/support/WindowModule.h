#pragma once
// The game's window module on the game's own UI packages, with the asset module under it, for tests
// whose windows open as in the game.
#include <memory>

#include "framework/asset/AssetManager.h"
#include "framework/core/App.h"
#include "shell/ui/PaneManager.h"
#include "tests/support/World.h"

namespace testsupport {

class WindowModule {
public:
    // Registers both modules; they leave the app when the world ends.
    explicit WindowModule(World& world) : world(world) {
        auto assetsModule = std::make_unique<fw::AssetManager>();
        fw::IGameModule* assetsRaw = assetsModule.get();
        fw::App::RegisterModule(std::move(assetsModule));
        auto panes = std::make_unique<game::PaneManager>();
        manager = panes.get();
        fw::App::RegisterModule(std::move(panes));
        // Runs after the fixture is gone, so it keeps its own copies.
        world.AddTeardown([panesRaw = manager, assetsRaw] {
            fw::App::UnRegisterModule(panesRaw);
            fw::App::UnRegisterModule(assetsRaw);
        });
    }

    // Frames until the window of T is open; nullptr when it is not within two seconds.
    template <class T>
    T* OpenWindow() {
        world.RunUntil([this] { return manager->IsOpen<T>(); }, 2.0);
        return manager->IsOpen<T>() ? manager->GetUI<T>() : nullptr;
    }

    World& world;
    game::PaneManager* manager = nullptr;
};

}  // namespace testsupport
