/*
 * Declares the panel that vw_Setting holds as its only bound child. Its fields are filled once, in
 * OnConstruct, and point at children of the component or at its transition. A field whose lookup
 * fails stays null after an error is logged, so code using the panel can't take each one for
 * granted.
 */
#pragma once
// Generated view of the component "SetContent" of package Setting.
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GGroup.h"
#include "platform/gui/GTextField.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/Setting/vw_ButtonSettingSwitch.h"
#include "views/Setting/vw_ComCopy2.h"
#include "views/Setting/vw_SettingHeadIcon.h"
#include "views/Setting/vw_btnUnregister.h"

namespace game::ui {

class vw_SetContent : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://3c9dtbnfzps012j2lqj";
    static constexpr const char* PackageName = "Setting";
    static constexpr const char* ResourceName = "SetContent";

    vw_ButtonCloseGreen* btnClose = nullptr;
    vw_SettingHeadIcon* comHead = nullptr;
    vw_ButtonSettingSwitch* btnSound = nullptr;
    vw_ButtonSettingSwitch* btnMusic = nullptr;
    // A button, despite the prefix it shares with the text fields: vw_ComCopy2 derives from
    // GButton.
    vw_ComCopy2* tfCopy = nullptr;
    gui::GTextField* tfName = nullptr;
    gui::GTextField* tfGameId = nullptr;
    gui::GTextField* tfID = nullptr;
    gui::GButton* btnConceal = nullptr;
    gui::GButton* btnProtocol = nullptr;
    vw_btnUnregister* btn_unregister = nullptr;
    vw_btnUnregister* btn_feedback = nullptr;
    gui::GTextField* tfTotal = nullptr;
    gui::GTextField* tfRoi = nullptr;
    gui::GTextField* tfRoi2 = nullptr;
    gui::GTextField* tfRoi3 = nullptr;
    gui::GGroup* Bottom = nullptr;
    // A plain graph and not a GButton, unlike the other btn members.
    gui::GGraph* btnGM = nullptr;
    gui::Transition* appear = nullptr;

    static vw_SetContent* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
