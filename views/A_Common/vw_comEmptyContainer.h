#pragma once
// Generated view of the component "comEmptyContainer" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GGraph.h"

namespace game::ui {

class vw_comEmptyContainer : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmjx8e12j2py4";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "comEmptyContainer";

    gui::GGraph* png_icon = nullptr;

    static vw_comEmptyContainer* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
