#pragma once
// Generated view of the component "comheadIconCircular" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GLoader.h"

namespace game::ui {

class vw_comheadIconCircular : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmo67e12j2q2k";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "comheadIconCircular";

    gui::GLoader* loader_icon = nullptr;

    static vw_comheadIconCircular* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
