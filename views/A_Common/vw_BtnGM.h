#pragma once
// Generated view of the component "BtnGM" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_BtnGM : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmt9uy12j2mz3";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "BtnGM";

    gui::GImage* png_icon = nullptr;

    static vw_BtnGM* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
