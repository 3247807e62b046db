#pragma once
// Generated view of the component "Common_Progress_1" of package A_Common.
#include "platform/gui/GImage.h"
#include "platform/gui/GProgressBar.h"

namespace game::ui {

class vw_Common_Progress_1 : public gui::GProgressBar {
public:
    static constexpr const char* URL = "ui://h1px0nlmsrbi12j2q7k";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "Common_Progress_1";

    gui::GImage* bg = nullptr;

    static vw_Common_Progress_1* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
