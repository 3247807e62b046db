#pragma once
// Generated view of the component "winGM" of package A_Common, the view of WinGM.
#include "platform/gui/GComponent.h"
#include "platform/gui/GList.h"
#include "platform/gui/GTextField.h"
#include "views/A_Common/vw_GMButton.h"

namespace game::ui {

class vw_winGM : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmt9uy12j2mz2";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "winGM";

    vw_GMButton* btn_close = nullptr;
    gui::GList* List = nullptr;
    vw_GMButton* btnInstructions = nullptr;
    gui::GTextInput* TextInstructions = nullptr;
    gui::GTextField* blockType = nullptr;

    static vw_winGM* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
