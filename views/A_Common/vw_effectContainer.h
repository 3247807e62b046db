#pragma once
// Generated view of the component "effectContainer" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GLoader.h"

namespace game::ui {

class vw_effectContainer : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmclkp12j2n1v";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "effectContainer";

    gui::GLoader3D* effectContent = nullptr;

    static vw_effectContainer* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
