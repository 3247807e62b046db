/*
 * Declares the inner view that vw_winTipForBindWX holds as content. Its fields are set in
 * OnConstruct, and one whose lookup fails stays null.
 */
#pragma once
// Generated view of the component "winTipForBindWXContent" of package Tips.
#include "platform/gui/GComponent.h"
#include "platform/gui/GTextField.h"
#include "views/Tips/vw_BtnClose_tip.h"
#include "views/Tips/vw_BtnReBindWX.h"

namespace game::ui {

class vw_winTipForBindWXContent : public gui::GComponent {
public:
    // TipsBinder registers the class under this URL. CreateInstance uses the package and resource
    // names instead, so the three must denote the same component.
    static constexpr const char* URL = "ui://53h8uau7qy1r12j2pwf";
    static constexpr const char* PackageName = "Tips";
    static constexpr const char* ResourceName = "winTipForBindWXContent";

    vw_BtnClose_tip* btn_close = nullptr;
    gui::GTextField* t_cash = nullptr;
    gui::GTextField* t_desc = nullptr;
    vw_BtnReBindWX* btn_bindWX = nullptr;
    gui::Transition* appear = nullptr;

    static vw_winTipForBindWXContent* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
