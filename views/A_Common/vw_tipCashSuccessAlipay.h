#pragma once
// Generated view of the component "tipCashSuccessAlipay" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_tipCashSuccessAlipay : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmfxoq12j2q46";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "tipCashSuccessAlipay";

    gui::GTextField* t_cashDesc = nullptr;

    static vw_tipCashSuccessAlipay* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
