#pragma once
// Attaches a skeletal-animation container to a UI 3D loader, finds it again and releases it.
#include <string>

namespace gui {
class GLoader3D;
}

namespace game {

class UIRigContainer;

class RigUtil {
public:
    RigUtil() = delete;

    // The loader's container (added when it has none), loading the template; it is still loading when
    // sync is false. nullptr (logged) for a loader that is null or disposed.
    static UIRigContainer* CreateRig(gui::GLoader3D* loader, const std::string& abName,
                                     const std::string& resPath, bool sync = false, int warpWidth = 0,
                                     int warpHeight = 0, bool cloneMat = false);
    // Disposes the loader's container, if it has one.
    static void DestroyRig(gui::GLoader3D* loader);
    // The container once it has finished loading; nullptr before, and without one.
    static UIRigContainer* GetUIRigContainer(gui::GLoader3D* loader);
    static bool Contains(gui::GLoader3D* loader);
};

}  // namespace game
