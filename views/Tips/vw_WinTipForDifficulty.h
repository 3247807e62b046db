#pragma once
// Generated view of the component "WinTipForDifficulty" of package Tips, the view of WinTipForDifficulty.
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_WinTipForDifficulty : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://53h8uau7x1cp12j2pzm";
    static constexpr const char* PackageName = "Tips";
    static constexpr const char* ResourceName = "WinTipForDifficulty";

    gui::GButton* ButtonOK = nullptr;
    gui::GTextField* TextReLife = nullptr;
    gui::GTextField* TextProp = nullptr;
    gui::Transition* appear = nullptr;
    gui::Transition* t1 = nullptr;

    static vw_WinTipForDifficulty* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
