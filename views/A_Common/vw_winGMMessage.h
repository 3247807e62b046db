#pragma once
// Generated view of the component "winGMMessage" of package A_Common, the view of WinGMMessage.
#include "platform/gui/GComponent.h"
#include "platform/gui/GList.h"
#include "views/A_Common/vw_BtnClose_Bule.h"

namespace game::ui {

class vw_winGMMessage : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmzrq312j2pyp";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "winGMMessage";

    vw_BtnClose_Bule* btn_close = nullptr;
    gui::GList* messageList = nullptr;

    static vw_winGMMessage* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
