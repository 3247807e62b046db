#pragma once
// Generated view of the component "BtnProtocol" of package loading.
#include "platform/gui/GComponent.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_BtnProtocol : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://tygbfaahh8364ji";
    static constexpr const char* PackageName = "loading";
    static constexpr const char* ResourceName = "BtnProtocol";

    gui::GTextField* btnProtocol = nullptr;

    static vw_BtnProtocol* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
