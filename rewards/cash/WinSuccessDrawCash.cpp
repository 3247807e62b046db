/*
 * Drives both payout confirmation windows through one base class: the subclasses supply their
 * views as Parts, their argument and their sound, and the base does the rest. OnShow fills in the
 * amount, puts the controller c1 on page 0 and starts a delay; Reveal then moves c1 to page 1 and
 * plays the appear transition. revealTimer links the two and is nonzero only while a delay is
 * pending, so that a close or a new showing can cancel it. A part that is null is skipped.
 */
#include "rewards/cash/WinSuccessDrawCash.h"

#include <memory>

#include "framework/audio/IAudioManager.h"
#include "framework/core/App.h"
#include "framework/timer/TimeManager.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/Transition.h"
#include "rewards/ad/ADManager.h"
#include "rewards/cash/CashWindowData.h"
#include "sdk/bridge/PLRecords.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/CashSuccess/vw_AlipayCashLoad.h"
#include "views/CashSuccess/vw_BtnClose_draw.h"
#include "views/CashSuccess/vw_BtnGoOnIndraw.h"
#include "views/CashSuccess/vw_WXCashLoad.h"
#include "views/CashSuccess/vw_successDrawCashAlipayContent.h"
#include "views/CashSuccess/vw_successDrawCashContent.h"
#include "views/CashSuccess/vw_winSuccessDrawCash.h"
#include "views/CashSuccess/vw_winSuccessDrawCashAlipay.h"

namespace game {

namespace {
using Report = ReportDefine2::CORE_EVENTS_CY;
}

// Cents are divided by 100 and trailing zeros dropped: 1250 becomes 12.5 and gives "12.5元", while
// 100 gives "1元".
std::string SuccessDrawCashWindow::MoneyText(int money) {
    return lang::Format("{0:0.##}元", static_cast<float>(money) / 100.0f);
}

void SuccessDrawCashWindow::AddEvent() {
    const Parts p = Content();
    if (p.btn_GetCash) p.btn_GetCash->onClick().Add(gui::EventCallback0(this, &SuccessDrawCashWindow::OnClickGet));
    if (p.btn_close) p.btn_close->onClick().Add(gui::EventCallback0(this, &SuccessDrawCashWindow::OnClickClose));
}

void SuccessDrawCashWindow::RemoveEvent() {
    const Parts p = Content();
    if (p.btn_GetCash)
        p.btn_GetCash->onClick().Remove(gui::EventCallback0(this, &SuccessDrawCashWindow::OnClickGet));
    if (p.btn_close) p.btn_close->onClick().Remove(gui::EventCallback0(this, &SuccessDrawCashWindow::OnClickClose));
}

void SuccessDrawCashWindow::OnShow() {
    BasePaneWindow::OnShow();
    const Parts p = Content();
    int money = 0;
    bool deferred = false;
    // Without the window's own record the amount text and isFalse keep their earlier values and no
    // sound plays; the ad, the reveal and the report below still follow.
    if (ReadArgument(money, deferred)) {
        isFalse = deferred;
        if (p.t_number) p.t_number->SetText(MoneyText(money));
        if (auto* audio = fw::App::Module<fw::IAudioManager>()) audio->PlaySound(Sound());
    }
    if (p.isFalseCash) p.isFalseCash->SetSelectedIndex(isFalse ? 1 : 0);
    if (p.content) {
        auto info = std::make_shared<ExpressAdInfo>();
        // The ad's top is the content's bottom edge, cut to a whole number: y 200 and height 640.5
        // give 840.
        info->Top = static_cast<int>(p.content->y() + p.content->height());
        ADManager::ShowExpress(info, false);
    }
    if (p.c1) p.c1->SetSelectedIndex(0);
    // A showing that no close preceded may still have a delay running; without this stop its
    // handle would be overwritten and both delays would fire.
    StopReveal();
    revealTimer = fw::TimeManager::StartDelay(kRevealDelay, lang::Action(this, &SuccessDrawCashWindow::Reveal));
    ReportUtil2::Report(Report::EventName, Report::title_cy, "提现成功弹窗");
}

void SuccessDrawCashWindow::Reveal() {
    // The delay has fired, so its handle is dropped first and StopReveal will not try to stop a
    // timer that is already over.
    revealTimer = 0;
    const Parts p = Content();
    if (p.c1) p.c1->SetSelectedIndex(1);
    if (p.appear) p.appear->Play();
}

void SuccessDrawCashWindow::StopReveal() {
    if (revealTimer == 0) return;
    fw::TimeManager::Stop(revealTimer);
    revealTimer = 0;
}

void SuccessDrawCashWindow::OnClose() {
    BasePaneWindow::OnClose();
    // A window closed early must not be revealed behind the player's back, nor in its next showing.
    StopReveal();
}

// ---- WeChat

void WinSuccessDrawCash::OnInitialize() { view = Component<ui::vw_winSuccessDrawCash>(); }

SuccessDrawCashWindow::Parts WinSuccessDrawCash::Content() const {
    ui::vw_successDrawCashContent* c = view ? view->tmp : nullptr;
    if (!c) return {};
    // Parts is filled by position, so this list must keep the order of its fields; the two
    // controllers or the two buttons swapped would still compile.
    return {c, c->c1, c->isFalseCash, c->t_number, c->btn_close, c->btn_GetCash, c->appear};
}

bool WinSuccessDrawCash::ReadArgument(int& money, bool& deferred) const {
    std::shared_ptr<ShowSuccessDrawCashData> data = RecordArg<ShowSuccessDrawCashData>(Data());
    if (!data) return false;
    money = data->money;
    deferred = data->IsFalse;
    return true;
}

// ---- Alipay

void WinSuccessDrawCashAlipay::OnInitialize() { view = Component<ui::vw_winSuccessDrawCashAlipay>(); }

SuccessDrawCashWindow::Parts WinSuccessDrawCashAlipay::Content() const {
    ui::vw_successDrawCashAlipayContent* c = view ? view->tmp : nullptr;
    // Without a view the base class gets a Parts of null pointers, which its checks skip.
    if (!c) return {};
    return {c, c->c1, c->isFalseCash, c->t_number, c->btn_close, c->btn_GetCash, c->appear};
}

bool WinSuccessDrawCashAlipay::ReadArgument(int& money, bool& deferred) const {
    std::shared_ptr<ShowSuccessDrawCashAlipayData> data = RecordArg<ShowSuccessDrawCashAlipayData>(Data());
    if (!data) return false;
    money = data->money;
    deferred = data->IsFalse;
    return true;
}

}  // namespace game
