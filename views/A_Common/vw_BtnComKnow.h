/*
 * A button view with one image and two transitions, whose pointers are filled in OnConstruct.
 */
#pragma once
// Generated view of the component "BtnComKnow" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_BtnComKnow : public gui::GButton {
public:
    // The binder registers the class under this URL, while CreateInstance uses the two names
    // below, so all three must identify one item.
    static constexpr const char* URL = "ui://h1px0nlmzps012j2m6e";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "BtnComKnow";

    gui::GImage* png_icon = nullptr;
    gui::Transition* appear = nullptr;
    gui::Transition* idle = nullptr;

    static vw_BtnComKnow* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
