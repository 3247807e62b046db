#pragma once
// Generated view of the component "Setting" of package Setting, the view of WinSetting.
#include "platform/gui/GComponent.h"
#include "views/Setting/vw_SetContent.h"

namespace game::ui {

class vw_Setting : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://3c9dtbnfzps012j2lqk";
    static constexpr const char* PackageName = "Setting";
    static constexpr const char* ResourceName = "Setting";

    vw_SetContent* comContent = nullptr;

    static vw_Setting* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
