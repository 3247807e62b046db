#pragma once
// Generated view of the component "WinNotice" of package A_Common, the view of WinNotice.
#include "platform/gui/GComponent.h"
#include "platform/gui/GGraph.h"

namespace game::ui {

class vw_WinNotice : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmsjig12j2py5";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "WinNotice";

    gui::GGraph* png_icon = nullptr;

    static vw_WinNotice* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
