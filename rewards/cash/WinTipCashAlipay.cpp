/*
 * Shows a withdrawal tip with text taken from its argument and an ad placed under its content.
 * OnShow keeps the record in _windata and fills the view; both buttons lead to _onClickClose,
 * which closes the window and reports the tap. Showings and taps are reported under the same event
 * name, with title_cy for the one and button_cy for the other.
 */
#include "rewards/cash/WinTipCashAlipay.h"

#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/ad/ADManager.h"
#include "rewards/cash/CashWindowData.h"
#include "sdk/bridge/PLRecords.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_ButtonBackgroundAndIconTemplate.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/A_Common/vw_winTipCashAlipay.h"
#include "views/A_Common/vw_winTipCashAlipayContent.h"

namespace game {

namespace {
using Report = ReportDefine2::CORE_EVENTS_CY;
}

void WinTipCashAlipay::OnInitialize() { view = Component<ui::vw_winTipCashAlipay>(); }

void WinTipCashAlipay::AddEvent() {
    ui::vw_winTipCashAlipayContent* c = view ? view->content : nullptr;
    if (!c) return;
    if (c->btn_close) c->btn_close->onClick().Add(gui::EventCallback0(this, &WinTipCashAlipay::_onClickClose));
    // ButtonGoon gets the close handler as well, so both buttons send the same report text.
    if (c->ButtonGoon) c->ButtonGoon->onClick().Add(gui::EventCallback0(this, &WinTipCashAlipay::_onClickClose));
}

void WinTipCashAlipay::RemoveEvent() {
    ui::vw_winTipCashAlipayContent* c = view ? view->content : nullptr;
    if (!c) return;
    if (c->btn_close) c->btn_close->onClick().Remove(gui::EventCallback0(this, &WinTipCashAlipay::_onClickClose));
    if (c->ButtonGoon)
        c->ButtonGoon->onClick().Remove(gui::EventCallback0(this, &WinTipCashAlipay::_onClickClose));
}

void WinTipCashAlipay::OnShow() {
    BasePaneWindow::OnShow();
    _windata = RecordArg<ShowTipCashAlipayData>(Data());
    ui::vw_winTipCashAlipayContent* c = view ? view->content : nullptr;
    // Empty or missing tips leave the text field alone, so it shows whatever it held before.
    if (_windata && !_windata->tips.empty() && c && c->t_value) c->t_value->SetText(_windata->tips);
    if (c) {
        auto info = std::make_shared<ExpressAdInfo>();
        // The ad's top lies 100 below the content's bottom edge: y 300 and height 500 give 900.
        info->Top = static_cast<int>(c->y() + c->height() + 100);
        ADManager::ShowExpress(info, false);
    }
    ReportUtil2::Report(Report::EventName, Report::title_cy, "提现失败提示弹窗");
}

void WinTipCashAlipay::_onClickClose() {
    Close();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "提现失败提示弹窗-关闭");
}

void WinTipCashAlipay::OnClose() {
    BasePaneWindow::OnClose();
    ADManager::CloseInterstitial();
}

void WinTipCashAlipay::OnClickCashAlipay() {
    if (_windata) _windata->CashAction.Invoke();
    Close();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "提现失败提示弹窗-支付宝提现");
}

}  // namespace game
