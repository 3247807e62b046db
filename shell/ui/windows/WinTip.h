#pragma once
// The common message box: a text with an acknowledge button, a close button and a close area, and a
// feed ad 100 units below the box while it is open. The opener may attach an action that runs on
// every close, whichever control (or code) closed the box.
#include <optional>
#include <string>

#include "lang/Delegate.h"
#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_winTip;
}

// The argument of WinTip, as std::shared_ptr<WinTipData> (or by value).
struct WinTipData {
    // May hold bracket markup; nullopt keeps the text of the previous showing.
    std::optional<std::string> tips;
    lang::Action CloseAction;
};

class WinTip : public BasePaneWindow {
public:
    std::string UIName() const override { return "winTip"; }
    std::string PackageName() const override { return "A_Common"; }

    // Makes the network client's fatal replies show this box with their text, running the exit as
    // its close action.
    static void InstallNetFatalTip();

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    void _onClickClose() { Close(); }

    ui::vw_winTip* view = nullptr;
    std::shared_ptr<WinTipData> _windata;
};

}  // namespace game
