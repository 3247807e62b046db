#pragma once
// Generated view of the component "redPoint" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_redPoint : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmzps012j2knx";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "redPoint";

    gui::GImage* piggyRedPoint = nullptr;
    gui::Transition* t0 = nullptr;

    static vw_redPoint* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
