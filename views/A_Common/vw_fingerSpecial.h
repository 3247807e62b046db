#pragma once
// Generated view of the component "fingerSpecial" of package A_Common.
#include "platform/gui/GComponent.h"

namespace game::ui {

class vw_fingerSpecial : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmz78a12j2q2r";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "fingerSpecial";

    gui::Transition* t1 = nullptr;

    static vw_fingerSpecial* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
