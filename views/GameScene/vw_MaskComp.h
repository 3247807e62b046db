#pragma once
// Generated view of the component "MaskComp" of package GameScene.
#include "platform/gui/GComponent.h"
#include "platform/gui/GGraph.h"

namespace game::ui {

class vw_MaskComp : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://tylsj82kx1cp12j2q3j";
    static constexpr const char* PackageName = "GameScene";
    static constexpr const char* ResourceName = "MaskComp";

    gui::GGraph* RectMask = nullptr;
    gui::GGraph* Background = nullptr;

    static vw_MaskComp* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
