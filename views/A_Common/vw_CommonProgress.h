#pragma once
// Generated view of the component "CommonProgress" of package A_Common.
#include "platform/gui/GProgressBar.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_CommonProgress : public gui::GProgressBar {
public:
    static constexpr const char* URL = "ui://h1px0nlmzm4512j2q2l";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "CommonProgress";

    gui::GTextField* txt = nullptr;

    static vw_CommonProgress* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
