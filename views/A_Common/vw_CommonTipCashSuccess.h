/*
 * A component that holds two success views side by side, each with its own class and registration.
 */
#pragma once
// Generated view of the component "CommonTipCashSuccess" of package A_Common.
#include "platform/gui/GComponent.h"
#include "views/A_Common/vw_tipCashSuccess.h"
#include "views/A_Common/vw_tipCashSuccessAlipay.h"

namespace game::ui {

class vw_CommonTipCashSuccess : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmfxoq12j2q3y";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "CommonTipCashSuccess";

    gui::Controller* c1 = nullptr;
    // Both this and alipayComp are bound on every construction, whichever of them is in use. They
    // are null only before OnConstruct.
    vw_tipCashSuccess* wxComp = nullptr;
    vw_tipCashSuccessAlipay* alipayComp = nullptr;

    static vw_CommonTipCashSuccess* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
