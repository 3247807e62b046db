/*
 * A button view with separate loaders for background and icon, both set in OnConstruct.
 */
#pragma once
// Generated view of the component "ButtonBackgroundAndIconTemplate" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GLoader.h"

namespace game::ui {

class vw_ButtonBackgroundAndIconTemplate : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmsrbi12j2q75";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "ButtonBackgroundAndIconTemplate";

    // Null until construction binds child 0; Image_Icon comes from child 1. Reordering the
    // children in the package changes what they point to.
    gui::GLoader* Image_Background = nullptr;
    gui::GLoader* Image_Icon = nullptr;

    static vw_ButtonBackgroundAndIconTemplate* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
