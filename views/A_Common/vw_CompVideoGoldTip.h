#pragma once
// Generated view of the component "CompVideoGoldTip" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_CompVideoGoldTip : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmsrbi12j2q6t";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "CompVideoGoldTip";

    gui::GImage* image_2 = nullptr;

    static vw_CompVideoGoldTip* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
