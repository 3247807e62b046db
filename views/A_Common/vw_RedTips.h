#pragma once
// Generated view of the component "RedTips" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_RedTips : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmpjj912j2qed";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "RedTips";

    gui::GTextField* Red = nullptr;

    static vw_RedTips* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
