#pragma once
// Generated view of the component "winTip" of package A_Common, the view of WinTip.
#include "platform/gui/GComponent.h"
#include "platform/gui/GGraph.h"
#include "views/A_Common/vw_tipsTmp.h"

namespace game::ui {

class vw_winTip : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmzps012j2m00";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "winTip";

    gui::GGraph* closeBg = nullptr;
    vw_tipsTmp* tmp = nullptr;

    static vw_winTip* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
