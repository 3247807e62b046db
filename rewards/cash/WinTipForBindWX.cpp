/*
 * Starts a WeChat bind from a tip window. A tap on btn_bindWX hands CashMediator an action that
 * closes this window and then invokes the callback from its argument; the tap itself closes
 * nothing, so the tip stays up while the bind is under way.
 */
#include "rewards/cash/WinTipForBindWX.h"

#include <memory>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "platform/gui/GButton.h"
#include "rewards/ad/ADManager.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/cash/CashWindowData.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/Tips/vw_BtnClose_tip.h"
#include "views/Tips/vw_BtnReBindWX.h"
#include "views/Tips/vw_winTipForBindWX.h"
#include "views/Tips/vw_winTipForBindWXContent.h"

namespace game {

void WinTipForBindWX::OnInitialize() { view = Component<ui::vw_winTipForBindWX>(); }

void WinTipForBindWX::AddEvent() {
    ui::vw_winTipForBindWXContent* c = view ? view->content : nullptr;
    if (!c) return;
    if (c->btn_close) c->btn_close->onClick().Add(gui::EventCallback0(this, &WinTipForBindWX::OnCloseClick));
    if (c->btn_bindWX) c->btn_bindWX->onClick().Add(gui::EventCallback0(this, &WinTipForBindWX::OnClickBindWX));
}

void WinTipForBindWX::RemoveEvent() {
    ui::vw_winTipForBindWXContent* c = view ? view->content : nullptr;
    if (!c) return;
    if (c->btn_close) c->btn_close->onClick().Remove(gui::EventCallback0(this, &WinTipForBindWX::OnCloseClick));
    if (c->btn_bindWX)
        c->btn_bindWX->onClick().Remove(gui::EventCallback0(this, &WinTipForBindWX::OnClickBindWX));
}

void WinTipForBindWX::OnShow() {
    BasePaneWindow::OnShow();
    ADManager::CloseExpress();
}

void WinTipForBindWX::OnClickBindWX() {
    // The argument is read when the action runs, not at the tap. If the window has been closed by
    // then, no record is left and callBack is not invoked. The shared pointer keeps the record
    // alive through the close below.
    CashMediator::Instance()->LoginByBindWX(
        lang::Action([this] {
            // Taken before the close, which clears the argument.
            std::shared_ptr<ShowTipForBindWXData> data = RecordArg<ShowTipForBindWXData>(Data());
            if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Close<WinTipForBindWX>();
            if (data) data->callBack.Invoke();
        }),
        nullptr);
}

}  // namespace game
