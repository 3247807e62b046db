#pragma once
// Generated view of the component "BtnConceal" of package loading.
#include "platform/gui/GComponent.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_BtnConceal : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://tygbfaahh8364jk";
    static constexpr const char* PackageName = "loading";
    static constexpr const char* ResourceName = "BtnConceal";

    gui::GTextField* btnConceal = nullptr;

    static vw_BtnConceal* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
