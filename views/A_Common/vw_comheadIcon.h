#pragma once
// Generated view of the component "comheadIcon" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GLoader.h"

namespace game::ui {

class vw_comheadIcon : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmzps012j2lsg";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "comheadIcon";

    gui::GLoader* loader_icon = nullptr;

    static vw_comheadIcon* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
