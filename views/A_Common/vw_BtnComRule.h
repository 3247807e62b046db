#pragma once
// Generated view of the component "BtnComRule" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_BtnComRule : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmzps012j2l1l";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "BtnComRule";

    gui::GImage* png_icon = nullptr;

    static vw_BtnComRule* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
