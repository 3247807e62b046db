#pragma once
// Generated view of the component "BtnClose_tip" of package Tips.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_BtnClose_tip : public gui::GButton {
public:
    static constexpr const char* URL = "ui://53h8uau7m5w812j2pze";
    static constexpr const char* PackageName = "Tips";
    static constexpr const char* ResourceName = "BtnClose_tip";

    gui::GImage* png_close = nullptr;

    static vw_BtnClose_tip* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
