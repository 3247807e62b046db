/*
 * Has the same members as vw_BtnComKnow, but the two classes are unrelated, so a pointer to one
 * can't hold the other.
 */
#pragma once
// Generated view of the component "BtnComKnow2" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_BtnComKnow2 : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmzm4512j2q2m";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "BtnComKnow2";

    // This and the transitions stay null until OnConstruct has run.
    gui::GImage* png_icon = nullptr;
    gui::Transition* appear = nullptr;
    gui::Transition* idle = nullptr;

    static vw_BtnComKnow2* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
