#pragma once
// A test world with the UI toolkit's shared state fresh: no packages or registered classes, a new
// root, no tweens. ctest runs each test in its own process; this keeps a whole-binary run the same.
#include "platform/gui/GRoot.h"
#include "platform/gui/UIObjectFactory.h"
#include "platform/gui/UIPackage.h"
#include "platform/tween/Tween.h"
#include "tests/support/World.h"

namespace guitest {

struct GuiWorld : testsupport::World {
    explicit GuiWorld(testsupport::WorldOptions options = {}) : World(options) {
        gui::UIPackage::RemoveAllPackages();
        gui::UIObjectFactory::Clear();
        gui::GRoot::inst()->Dispose();
        tween::KillAll();
    }
};

}  // namespace guitest
