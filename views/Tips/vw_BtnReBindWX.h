#pragma once
// Generated view of the component "BtnReBindWX" of package Tips.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_BtnReBindWX : public gui::GButton {
public:
    static constexpr const char* URL = "ui://53h8uau7c40412j2px1";
    static constexpr const char* PackageName = "Tips";
    static constexpr const char* ResourceName = "BtnReBindWX";

    gui::GImage* btn_sure = nullptr;
    gui::Transition* breathing = nullptr;

    static vw_BtnReBindWX* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
