#pragma once
// Generated view of the component "WinPassLevel" of package Tips, the view of WinPassLevel.
#include "platform/gui/GComponent.h"
#include "views/A_Common/vw_effectContainer.h"

namespace game::ui {

class vw_WinPassLevel : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://53h8uau7x1cp12j2pzp";
    static constexpr const char* PackageName = "Tips";
    static constexpr const char* ResourceName = "WinPassLevel";

    vw_effectContainer* effect = nullptr;

    static vw_WinPassLevel* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
