#pragma once
// Generated view of the component "WinMask" of package GameScene, the view of WinMask.
#include "platform/gui/GComponent.h"
#include "platform/gui/GGraph.h"
#include "views/A_Common/vw_fingerCommon.h"
#include "views/GameScene/vw_MaskComp.h"

namespace game::ui {

class vw_WinMask : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://tylsj82kx1cp12j2q3i";
    static constexpr const char* PackageName = "GameScene";
    static constexpr const char* ResourceName = "WinMask";

    vw_MaskComp* Mask = nullptr;
    gui::GGraph* Trigger = nullptr;
    vw_fingerCommon* Finger = nullptr;

    static vw_WinMask* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
