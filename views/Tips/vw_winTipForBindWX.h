#pragma once
// Generated view of the component "winTipForBindWX" of package Tips, the view of WinTipForBindWX.
#include "platform/gui/GComponent.h"
#include "views/Tips/vw_winTipForBindWXContent.h"

namespace game::ui {

class vw_winTipForBindWX : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://53h8uau7qy1r12j2pwe";
    static constexpr const char* PackageName = "Tips";
    static constexpr const char* ResourceName = "winTipForBindWX";

    vw_winTipForBindWXContent* content = nullptr;

    static vw_winTipForBindWX* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
