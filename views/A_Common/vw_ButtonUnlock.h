#pragma once
// Generated view of the component "ButtonUnlock" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GLoader.h"

namespace game::ui {

class vw_ButtonUnlock : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmn09s12j2qec";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "ButtonUnlock";

    gui::GLoader* Image = nullptr;

    static vw_ButtonUnlock* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
