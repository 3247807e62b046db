/*
 * A button view that contains two other views of the package, so their classes must be registered
 * before it is built.
 */
#pragma once
// Generated view of the component "BtnLevelTurnTable" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/A_Common/vw_fingerSpecial.h"

namespace game::ui {

class vw_BtnLevelTurnTable : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmf47v12j2q4a";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "BtnLevelTurnTable";

    gui::Controller* guide = nullptr;
    // Typed as a view rather than a plain component, which gives access to its own members. Null
    // until OnConstruct binds it.
    vw_effectContainer* effect = nullptr;
    gui::GTextField* t_desc = nullptr;
    vw_fingerSpecial* finger = nullptr;

    static vw_BtnLevelTurnTable* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
