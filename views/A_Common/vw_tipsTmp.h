/*
 * Declares the view that vw_winTip nests as its tmp member, combining a nested component, a rich
 * text field and a transition. The three pointers are null until this view's own OnConstruct has
 * run.
 */
#pragma once
// Generated view of the component "tipsTmp" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GTextField.h"
#include "views/A_Common/vw_ComTipComp.h"

namespace game::ui {

class vw_tipsTmp : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmzps012j2lzz";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "tipsTmp";

    vw_ComTipComp* tipComp = nullptr;
    gui::GRichTextField* t_value = nullptr;
    gui::Transition* appear = nullptr;

    static vw_tipsTmp* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
