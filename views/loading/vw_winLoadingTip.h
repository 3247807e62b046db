#pragma once
// Generated view of the component "winLoadingTip" of package loading, the view of WinLoadingTip.
#include "platform/gui/GComponent.h"
#include "views/loading/vw_LoadingtipsTmp.h"

namespace game::ui {

class vw_winLoadingTip : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://tygbfaahdk664j1";
    static constexpr const char* PackageName = "loading";
    static constexpr const char* ResourceName = "winLoadingTip";

    vw_LoadingtipsTmp* tmp = nullptr;

    static vw_winLoadingTip* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
