#pragma once
// Generated view of the component "GMButton" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GGraph.h"

namespace game::ui {

class vw_GMButton : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmpbjxo5";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "GMButton";

    gui::GGraph* png_icon = nullptr;

    static vw_GMButton* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
