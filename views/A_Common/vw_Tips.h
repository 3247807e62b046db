/*
 * Declares a view made of an image, a rich text field and a transition. The text member is a
 * GRichTextField, not a plain GTextField, and the pointers stay null until OnConstruct.
 */
#pragma once
// Generated view of the component "Tips" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_Tips : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmejez12j2m6y";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "Tips";

    gui::GImage* imgNotice = nullptr;
    gui::GRichTextField* txtNotice = nullptr;
    gui::Transition* t0 = nullptr;

    static vw_Tips* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
