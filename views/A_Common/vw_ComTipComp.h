/*
 * A tip component that nests two button views, both of which the binder must have registered
 * before the tip is built.
 */
#pragma once
// Generated view of the component "ComTipComp" of package A_Common.
#include "platform/gui/GComponent.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/A_Common/vw_BtnComKnow.h"

namespace game::ui {

class vw_ComTipComp : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmv0z412j2py8";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "ComTipComp";

    gui::Controller* HideIKown = nullptr;
    // Set in OnConstruct, like the other members; null before that. The close button is child 2
    // and btn_iknow child 5.
    vw_BtnClose_Bule* btn_close = nullptr;
    vw_BtnComKnow* btn_iknow = nullptr;
    gui::Transition* appear = nullptr;

    static vw_ComTipComp* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
