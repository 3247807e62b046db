/*
 * Declares the inner view reached through vw_winTipCashAlipay's content member. Both button
 * members are generated view types of their own, so their headers are included here. All four
 * pointers begin as null and are assigned in OnConstruct, so handlers can be attached after that.
 */
#pragma once
// Generated view of the component "winTipCashAlipayContent" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GTextField.h"
#include "views/A_Common/vw_ButtonBackgroundAndIconTemplate.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"

namespace game::ui {

class vw_winTipCashAlipayContent : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmicmk12j2q3t";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "winTipCashAlipayContent";

    vw_ButtonCloseGreen* btn_close = nullptr;
    gui::GRichTextField* t_value = nullptr;
    vw_ButtonBackgroundAndIconTemplate* ButtonGoon = nullptr;
    gui::Transition* appear = nullptr;

    static vw_winTipCashAlipayContent* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
