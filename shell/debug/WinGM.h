#pragma once
// The debug panel: a list of shortcut buttons for developers. Nothing in the game opens it: not the
// settings window's hidden group, not the host's debug flag, not the remote configuration. A test or
// a developer's own code shows it; its two fake-withdrawal buttons write entries marked not real into
// the local withdrawal record.
#include <string>

#include "lang/Delegate.h"
#include "shell/ui/BasePaneWindow.h"

namespace fw {
class IUIManager;
}

namespace game {

namespace ui {
class vw_winGM;
}

class WinGM : public BasePaneWindow {
public:
    std::string UIName() const override { return "winGM"; }
    std::string PackageName() const override { return "A_Common"; }

    // A button with title at the end of the list, with callback as its only click handler.
    void AddGMButton(const std::string& title, lang::Action callback);

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;

private:
    void OnClickClose() { Close(); }

    ui::vw_winGM* view = nullptr;
    fw::IUIManager* uiManager = nullptr;
};

}  // namespace game
