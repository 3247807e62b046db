#pragma once
// Generated view of the component "flyRed" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_flyRed : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmejez12j2ma3";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "flyRed";

    gui::Controller* type = nullptr;
    gui::GImage* img_png = nullptr;

    static vw_flyRed* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
