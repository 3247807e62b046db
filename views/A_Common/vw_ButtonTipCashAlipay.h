/*
 * A button view with an image and a text field, both bound by child position in OnConstruct.
 */
#pragma once
// Generated view of the component "ButtonTipCashAlipay" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_ButtonTipCashAlipay : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmicmk12j2q3u";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "ButtonTipCashAlipay";

    // The members follow child order but not child numbers: this is child 0 and TextDesc is child
    // 2.
    gui::GImage* png_close = nullptr;
    gui::GTextField* TextDesc = nullptr;

    static vw_ButtonTipCashAlipay* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
