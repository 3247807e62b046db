/*
 * Declares the loading tip, whose fields are filled in OnConstruct from the component's children.
 */
#pragma once
// Generated view of the component "LoadingtipsTmp" of package loading.
#include "platform/gui/GComponent.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GTextField.h"
#include "views/loading/vw_BtnLoadingComKnow.h"

namespace game::ui {

class vw_LoadingtipsTmp : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://tygbfaahdk664j2";
    static constexpr const char* PackageName = "loading";
    static constexpr const char* ResourceName = "LoadingtipsTmp";

    gui::GImage* bg = nullptr;
    gui::GRichTextField* t_value = nullptr;
    // Null if loadingBinder had not registered the button's class when the tip was built, so check
    // it before use.
    vw_BtnLoadingComKnow* btn_sure = nullptr;

    static vw_LoadingtipsTmp* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
