#pragma once
// Generated view of the component "BtnClose_Bule" of package A_Common.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_BtnClose_Bule : public gui::GButton {
public:
    static constexpr const char* URL = "ui://h1px0nlmu54l12j2q0d";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "BtnClose_Bule";

    gui::GImage* png_close = nullptr;

    static vw_BtnClose_Bule* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
