/*
 * Declares a component view that exposes a controller, an image, a text field and a transition as
 * plain pointers. They start null, and OnConstruct fills them, so callers should use them after
 * construction has finished.
 */
#pragma once
// Generated view of the component "MainCashRedComp" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_MainCashRedComp : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmbz3b12j2pyr";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "MainCashRedComp";

    gui::Controller* cashTipState = nullptr;
    gui::GImage* png_icon = nullptr;
    gui::GTextField* TextCoin = nullptr;
    gui::Transition* t0 = nullptr;

    static vw_MainCashRedComp* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
