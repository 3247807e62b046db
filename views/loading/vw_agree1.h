#pragma once
// Generated view of the component "agree1" of package loading.
#include "platform/gui/GButton.h"

namespace game::ui {

class vw_agree1 : public gui::GButton {
public:
    static constexpr const char* URL = "ui://tygbfaahlhsq48v";
    static constexpr const char* PackageName = "loading";
    static constexpr const char* ResourceName = "agree1";

    gui::Controller* c1 = nullptr;

    static vw_agree1* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
