/*
 * Declares the button that vw_LoadingtipsTmp holds as btn_sure.
 */
#pragma once
// Generated view of the component "BtnLoadingComKnow" of package loading.
#include "platform/gui/GButton.h"

namespace game::ui {

class vw_BtnLoadingComKnow : public gui::GButton {
public:
    static constexpr const char* URL = "ui://tygbfaahdk664jf";
    static constexpr const char* PackageName = "loading";
    static constexpr const char* ResourceName = "BtnLoadingComKnow";

    // Each transition is null until OnConstruct has run, and stays null if the package has none at
    // its index.
    gui::Transition* appear = nullptr;
    gui::Transition* t1 = nullptr;
    gui::Transition* idle = nullptr;

    static vw_BtnLoadingComKnow* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
