/*
 * A button view with one controller and one loader, both null until OnConstruct has run and
 * afterwards too if the lookup fails.
 */
#pragma once
// Generated view of the component "ButtonSettingSwitch" of package Setting.
#include "platform/gui/GButton.h"
#include "platform/gui/GLoader.h"

namespace game::ui {

class vw_ButtonSettingSwitch : public gui::GButton {
public:
    // SettingBinder registers the class under this URL, while CreateInstance goes by the two names
    // below.
    static constexpr const char* URL = "ui://3c9dtbnfsrbi12j2q34";
    static constexpr const char* PackageName = "Setting";
    static constexpr const char* ResourceName = "ButtonSettingSwitch";

    gui::Controller* state = nullptr;
    gui::GLoader* Image_1 = nullptr;

    static vw_ButtonSettingSwitch* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
