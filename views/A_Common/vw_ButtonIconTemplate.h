#pragma once
// Generated view of the component "ButtonIconTemplate" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GLoader.h"

namespace game::ui {

class vw_ButtonIconTemplate : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmsrbi12j2q6q";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "ButtonIconTemplate";

    gui::GLoader* Image = nullptr;

    static vw_ButtonIconTemplate* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
