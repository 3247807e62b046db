#pragma once
// Generated view of the component "WinMask1" of package GameScene, the view of WinMask1.
#include "platform/gui/GComponent.h"
#include "platform/gui/GGraph.h"
#include "views/A_Common/vw_fingerCommon.h"
#include "views/GameScene/vw_MaskComp.h"

namespace game::ui {

class vw_WinMask1 : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://tylsj82kq2qf12j2q3p";
    static constexpr const char* PackageName = "GameScene";
    static constexpr const char* ResourceName = "WinMask1";

    vw_MaskComp* Mask = nullptr;
    gui::GGraph* Trigger = nullptr;
    vw_fingerCommon* Finger = nullptr;

    static vw_WinMask1* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
