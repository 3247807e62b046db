/*
 * Shows a text popup whose two frame buttons share one close handler, with a report event sent on
 * closing. OnInitialize binds the view that the event hooks use afterwards. They reach the frame
 * through one null-checking lookup, so a missing part leaves a button unwired rather than causing
 * a null access.
 */
#include "rewards/cash/WinCashDrawRule.h"

#include "platform/gui/GButton.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/A_Common/vw_BtnComKnow.h"
#include "views/A_Common/vw_ComTipComp.h"
#include "views/CashMain/vw_DrawRuleContent.h"
#include "views/CashMain/vw_winDrawCashRule.h"

namespace game {

namespace {
ui::vw_ComTipComp* Frame(ui::vw_winDrawCashRule* view) { return view && view->g_all ? view->g_all->tipComp : nullptr; }
}  // namespace

void WinCashDrawRule::OnInitialize() { view = Component<ui::vw_winDrawCashRule>(); }

void WinCashDrawRule::AddEvent() {
    if (ui::vw_ComTipComp* frame = Frame(view)) {
        if (frame->btn_iknow) frame->btn_iknow->onClick().Add(gui::EventCallback0(this, &WinCashDrawRule::OnClickClose));
        if (frame->btn_close) frame->btn_close->onClick().Add(gui::EventCallback0(this, &WinCashDrawRule::OnClickClose));
    }
}

// Builds the same object and method pairs as AddEvent, since that pair identifies the handler to
// take off; a button wired there needs its line here.
void WinCashDrawRule::RemoveEvent() {
    if (ui::vw_ComTipComp* frame = Frame(view)) {
        if (frame->btn_iknow)
            frame->btn_iknow->onClick().Remove(gui::EventCallback0(this, &WinCashDrawRule::OnClickClose));
        if (frame->btn_close)
            frame->btn_close->onClick().Remove(gui::EventCallback0(this, &WinCashDrawRule::OnClickClose));
    }
}

void WinCashDrawRule::OnClose() {
    BasePaneWindow::OnClose();
    ReportUtil2::Report(ReportDefine2::CORE_EVENTS_CY::EventName, ReportDefine2::CORE_EVENTS_CY::button_cy,
                        "提现记录弹窗-返回");
}

}  // namespace game
