/*
 * Shows one message with a confirm button that closes the window. The text comes from the window's
 * data on show, or from SetText.
 */
#include "shell/scene/WinLoadingTip.h"

#include <memory>

#include "shell/ui/windows/RecordArg.h"
#include "views/loading/vw_winLoadingTip.h"

namespace game {

void WinLoadingTip::OnInitialize() { view = Component<ui::vw_winLoadingTip>(); }

void WinLoadingTip::OnShow() {
    // Data of another kind, or none, leaves the view's present text alone.
    if (std::shared_ptr<WinLoadingTipData> tip = RecordArg<WinLoadingTipData>(Data())) SetText(tip->tips);
}

void WinLoadingTip::SetText(const std::string& tips) {
    if (view && view->tmp && view->tmp->t_value) view->tmp->t_value->SetText(tips);
}

void WinLoadingTip::AddEvent() {
    if (view && view->tmp && view->tmp->btn_sure)
        view->tmp->btn_sure->onClick().Add(gui::EventCallback0(this, &WinLoadingTip::OnBtnSureClick));
}

void WinLoadingTip::RemoveEvent() {
    // The same null checks as in AddEvent, so both reach the same button.
    if (view && view->tmp && view->tmp->btn_sure)
        view->tmp->btn_sure->onClick().Remove(gui::EventCallback0(this, &WinLoadingTip::OnBtnSureClick));
}

void WinLoadingTip::OnBtnSureClick() { Close(); }

}  // namespace game
