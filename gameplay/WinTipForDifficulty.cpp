/*
 * Shows two numbers from the window's argument, an int array, and closes on the button.
 */
#include "gameplay/WinTipForDifficulty.h"

#include <memory>
#include <vector>

#include "lang/Format.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/Tips/vw_WinTipForDifficulty.h"

namespace game {

void WinTipForDifficulty::OnInitialize() { view = Component<ui::vw_WinTipForDifficulty>(); }

void WinTipForDifficulty::AddEvent() {
    if (view && view->ButtonOK) view->ButtonOK->onClick().Add(gui::EventCallback0(this, &WinTipForDifficulty::OnClickOK));
}

void WinTipForDifficulty::RemoveEvent() {
    if (view && view->ButtonOK)
        view->ButtonOK->onClick().Remove(gui::EventCallback0(this, &WinTipForDifficulty::OnClickOK));
}

void WinTipForDifficulty::OnShow() {
    BasePaneWindow::OnShow();
    const std::shared_ptr<std::vector<int>> degree = RecordArg<std::vector<int>>(Data());
    // The exact size is required because entries 0 and 3 are read below. An argument of {2, 0, 0,
    // 1} gives "2次" for the props and "1次" for the relifes, while three or five entries change
    // nothing.
    if (!degree || degree->size() != 4 || !view) return;
    if (view->TextProp) view->TextProp->SetText(lang::Format("{0}次", (*degree)[0]));
    if (view->TextReLife) view->TextReLife->SetText(lang::Format("{0}次", (*degree)[3]));
}

}  // namespace game
