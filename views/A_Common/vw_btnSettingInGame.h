#pragma once
// Generated view of the component "btnSettingInGame" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_btnSettingInGame : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmphad12j2nsv";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "btnSettingInGame";

    gui::GImage* png_icon = nullptr;

    static vw_btnSettingInGame* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
