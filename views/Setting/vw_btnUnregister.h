#pragma once
// Generated view of the component "btnUnregister" of package Setting.
#include "platform/gui/GButton.h"
#include "platform/gui/GLoader.h"

namespace game::ui {

class vw_btnUnregister : public gui::GButton {
public:
    static constexpr const char* URL = "ui://3c9dtbnfscq912j2p50";
    static constexpr const char* PackageName = "Setting";
    static constexpr const char* ResourceName = "btnUnregister";

    gui::GLoader* Image = nullptr;

    static vw_btnUnregister* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
