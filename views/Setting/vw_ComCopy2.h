#pragma once
// Generated view of the component "ComCopy2" of package Setting.
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"

namespace game::ui {

class vw_ComCopy2 : public gui::GButton {
public:
    static constexpr const char* URL = "ui://3c9dtbnf10k7f12j2p6o";
    static constexpr const char* PackageName = "Setting";
    static constexpr const char* ResourceName = "ComCopy2";

    gui::GImage* tfCopy = nullptr;

    static vw_ComCopy2* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
