#pragma once
// Generated view of the component "SettingHeadIcon" of package Setting.
#include "platform/gui/GComponent.h"
#include "platform/gui/GLoader.h"

namespace game::ui {

class vw_SettingHeadIcon : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://3c9dtbnfgj7l12j2nwo";
    static constexpr const char* PackageName = "Setting";
    static constexpr const char* ResourceName = "SettingHeadIcon";

    gui::GLoader* Image = nullptr;

    static vw_SettingHeadIcon* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
