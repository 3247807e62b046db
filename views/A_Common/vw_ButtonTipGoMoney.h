#pragma once
// Generated view of the component "ButtonTipGoMoney" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_ButtonTipGoMoney : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmicmk12j2q3s";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "ButtonTipGoMoney";

    gui::GImage* png_close = nullptr;

    static vw_ButtonTipGoMoney* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
