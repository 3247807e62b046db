#pragma once
// Generated view of the component "tipCashSuccess" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_tipCashSuccess : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmfxoq12j2q42";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "tipCashSuccess";

    gui::GTextField* t_cashDesc = nullptr;

    static vw_tipCashSuccess* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
