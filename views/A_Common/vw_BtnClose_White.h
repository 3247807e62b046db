#pragma once
// Generated view of the component "BtnClose_White" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_BtnClose_White : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmicmk12j2q3g";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "BtnClose_White";

    gui::GImage* png_close = nullptr;

    static vw_BtnClose_White* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
