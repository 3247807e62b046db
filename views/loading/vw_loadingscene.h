/*
 * Declares a component view whose pointers to one controller and nine children start null and are
 * filled in OnConstruct, so they can be used only after construction.
 */
#pragma once
// Generated view of the component "loadingscene" of package loading, the view of LoadingScene.
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GGroup.h"
#include "platform/gui/GProgressBar.h"
#include "platform/gui/GTextField.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/loading/vw_BtnConceal.h"
#include "views/loading/vw_BtnProtocol.h"
#include "views/loading/vw_agree1.h"

namespace game::ui {

class vw_loadingscene : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://tygbfaahphc33";
    static constexpr const char* PackageName = "loading";
    static constexpr const char* ResourceName = "loadingscene";

    gui::Controller* c1 = nullptr;
    // Bound by position rather than by member name: inserting a child ahead of this one in the
    // layout means renumbering the lookups in OnConstruct.
    gui::GProgressBar* loadingProg = nullptr;
    gui::GTextField* tfProgress = nullptr;
    gui::GGroup* boxProgress = nullptr;
    gui::GTextField* txt_prog = nullptr;
    gui::GButton* btnLogin = nullptr;
    vw_agree1* btnSelect1 = nullptr;
    vw_BtnProtocol* btnProtocol = nullptr;
    vw_BtnConceal* btnConceal = nullptr;
    // Despite the name, this is an effect container and not a slider control.
    vw_effectContainer* loadingSlider = nullptr;

    static vw_loadingscene* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
