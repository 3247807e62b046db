#pragma once
// Generated view of the component "BtnComCashRecord" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_BtnComCashRecord : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmatui12j2mc1";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "BtnComCashRecord";

    gui::GImage* png_icon = nullptr;

    static vw_BtnComCashRecord* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
