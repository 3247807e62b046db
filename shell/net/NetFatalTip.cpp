/*
 * Shows a toast, then either leaves the exit to the installed message box, so the app runs on
 * until its close action is called, or exits directly.
 */
#include "shell/net/NetFatalTip.h"

#include "framework/core/LogUtil.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"

namespace game {

void NetFatalTip::Show(const std::string& text) {
    PL::PlatformBridge()->ShowToast(text);
    if (ShowTip) {
        ShowTip(text, &NetFatalTip::ExitGame);
        return;
    }
    fw::LogUtil::LogError(text);
    ExitGame();
}

void NetFatalTip::ExitGame() { PL::PlatformBridge()->Exit(); }

}  // namespace game
