/*
 * Declares a component view whose icon, text and transition pointers start null and are assigned
 * in OnConstruct, so code that reads them has to wait until construction has reached that
 * override.
 */
#pragma once
// Generated view of the component "DiamondComp" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_DiamondComp : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmqdx312j2q5g";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "DiamondComp";

    gui::GImage* png_icon = nullptr;
    gui::GTextField* Count = nullptr;
    gui::Transition* t0 = nullptr;

    static vw_DiamondComp* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
