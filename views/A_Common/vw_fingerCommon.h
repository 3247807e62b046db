#pragma once
// Generated view of the component "fingerCommon" of package A_Common.
#include "platform/gui/GComponent.h"

namespace game::ui {

class vw_fingerCommon : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmkohwhk";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "fingerCommon";

    gui::Controller* circleState = nullptr;
    gui::Transition* t1 = nullptr;

    static vw_fingerCommon* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
