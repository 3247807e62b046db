/*
 * Shows a text box built from a WinTipData record, places an express ad under it and runs the
 * record's action once the box closes. The opener passes the record to Show, OnShow reads it into
 * _windata, the controls all lead to Close, and OnClose invokes the action. InstallNetFatalTip
 * links the network layer to this path by setting NetFatalTip::ShowTip, so it has to run before a
 * fatal reply should appear here.
 */
#include "shell/ui/windows/WinTip.h"

#include <memory>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/ui/IUIManager.h"
#include "rewards/ad/ADManager.h"
#include "shell/net/NetFatalTip.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_winTip.h"

namespace game {

namespace {

// Walks view, box and button group, giving null as soon as one of them is missing.
ui::vw_ComTipComp* Buttons(ui::vw_winTip* view) { return view && view->tmp ? view->tmp->tipComp : nullptr; }

}  // namespace

void WinTip::OnInitialize() { view = Component<ui::vw_winTip>(); }

void WinTip::AddEvent() {
    gui::EventCallback0 close(this, &WinTip::_onClickClose);
    if (ui::vw_ComTipComp* buttons = Buttons(view)) {
        if (buttons->btn_iknow) buttons->btn_iknow->onClick().Add(close);
        if (buttons->btn_close) buttons->btn_close->onClick().Add(close);
    }
    if (view && view->closeBg) view->closeBg->onClick().Add(close);
}

void WinTip::RemoveEvent() {
    // Rebuilt from the same object and method as in AddEvent, to match the callback that was added
    // there.
    gui::EventCallback0 close(this, &WinTip::_onClickClose);
    if (ui::vw_ComTipComp* buttons = Buttons(view)) {
        if (buttons->btn_iknow) buttons->btn_iknow->onClick().Remove(close);
        if (buttons->btn_close) buttons->btn_close->onClick().Remove(close);
    }
    if (view && view->closeBg) view->closeBg->onClick().Remove(close);
}

void WinTip::OnShow() {
    BasePaneWindow::OnShow();
    _windata = RecordArg<WinTipData>(Data());
    ui::vw_tipsTmp* box = view ? view->tmp : nullptr;
    if (_windata && _windata->tips && box && box->t_value) box->t_value->SetText(*_windata->tips);
    // The ad is placed relative to the box, so without a box none is requested.
    if (!box) return;
    auto info = std::make_shared<ExpressAdInfo>();
    // A box at y 300 with height 400 puts the top of the ad at 800.
    info->Top = static_cast<int>(box->y() + box->height() + 100);
    ADManager::ShowExpress(info, false);
}

void WinTip::OnClose() {
    BasePaneWindow::OnClose();
    ADManager::CloseInterstitial();
    // Held for the call: the action may show the box again, which replaces _windata.
    if (std::shared_ptr<WinTipData> data = _windata; data && data->CloseAction) {
        // Works on a copy of the action, with data keeping the record alive until the call
        // returns.
        lang::Action action = data->CloseAction;
        action.Invoke();
    }
}

void WinTip::InstallNetFatalTip() {
    NetFatalTip::ShowTip = [](const std::string& tips, std::function<void()> closeAction) {
        auto* manager = fw::App::Module<fw::IUIManager>();
        if (!manager) {
            // No window system to ask: the player cannot close a box, so the action runs now.
            fw::LogUtil::LogError(tips);
            if (closeAction) closeAction();
            return;
        }
        auto data = std::make_shared<WinTipData>();
        data->tips = tips;
        // Wrapped only when there is something to call. Otherwise CloseAction stays empty and
        // OnClose skips it.
        if (closeAction) data->CloseAction = [closeAction] { closeAction(); };
        manager->Show<WinTip>(data);
    };
}

}  // namespace game
