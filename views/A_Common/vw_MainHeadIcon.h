/*
 * Declares a button view that embeds another generated view, vw_comheadIcon, so the image loader
 * is reached through headComp; both pointers are null until OnConstruct assigns them.
 */
#pragma once
// Generated view of the component "MainHeadIcon" of package A_Common.
#include "platform/gui/GButton.h"
#include "views/A_Common/vw_comheadIcon.h"

namespace game::ui {

class vw_MainHeadIcon : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmbz3b12j2pyi";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "MainHeadIcon";

    gui::Controller* isBind = nullptr;
    vw_comheadIcon* headComp = nullptr;

    static vw_MainHeadIcon* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
