#pragma once
// Generated view of the component "CompVideoWXTip" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_CompVideoWXTip : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmpeaq12j2q9x";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "CompVideoWXTip";

    gui::GImage* image_2 = nullptr;

    static vw_CompVideoWXTip* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
