#pragma once
// Generated view of the component "winTipCashAlipay" of package A_Common, the view of WinTipCashAlipay.
#include "platform/gui/GComponent.h"
#include "views/A_Common/vw_winTipCashAlipayContent.h"

namespace game::ui {

class vw_winTipCashAlipay : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmicmk12j2q3i";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "winTipCashAlipay";

    vw_winTipCashAlipayContent* content = nullptr;

    static vw_winTipCashAlipay* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
