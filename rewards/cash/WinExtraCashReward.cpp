/*
 * Runs a two-step bonus: the first window offers a video, and a successful answer opens the second
 * window with the amount won. The amount and the payment kind travel between them in a
 * ShowGetExtraCashRewardData record, so the second window does not need the first to exist. The
 * coins are handed to GameMgr only when the player presses a button in the second window.
 */
#include "rewards/cash/WinExtraCashReward.h"

#include <memory>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/ShowVideoContext.h"
#include "rewards/redbag/RedBagMgr.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/CashSuccess/vw_BtnExtraRewardVideo.h"
#include "views/CashSuccess/vw_BtnGoOnInExtra.h"
#include "views/CashSuccess/vw_ExtraCashRewardContent.h"
#include "views/CashSuccess/vw_GetExtraCashRewardContent.h"
#include "views/CashSuccess/vw_winExtraCashReward.h"
#include "views/CashSuccess/vw_winGetExtraCashReward.h"

namespace game {

namespace {
using Report = ReportDefine2::CORE_EVENTS_CY;
}

// ---- the offer

void WinExtraCashReward::OnInitialize() { view = Component<ui::vw_winExtraCashReward>(); }

// Both video buttons share one delegate and lead to the same request; RemoveEvent rebuilds an
// equal delegate to take it off again.
void WinExtraCashReward::AddEvent() {
    ui::vw_ExtraCashRewardContent* c = view ? view->content : nullptr;
    if (!c) return;
    gui::EventCallback0 get(this, &WinExtraCashReward::OnClickGet);
    if (c->ButtonVideo) c->ButtonVideo->onClick().Add(get);
    if (c->ButtonVideo1) c->ButtonVideo1->onClick().Add(get);
    if (c->ButtonGiveUp)
        c->ButtonGiveUp->onClick().Add(gui::EventCallback0(this, &WinExtraCashReward::OnClickClose));
}

void WinExtraCashReward::RemoveEvent() {
    ui::vw_ExtraCashRewardContent* c = view ? view->content : nullptr;
    if (!c) return;
    gui::EventCallback0 get(this, &WinExtraCashReward::OnClickGet);
    if (c->ButtonVideo) c->ButtonVideo->onClick().Remove(get);
    if (c->ButtonVideo1) c->ButtonVideo1->onClick().Remove(get);
    if (c->ButtonGiveUp)
        c->ButtonGiveUp->onClick().Remove(gui::EventCallback0(this, &WinExtraCashReward::OnClickClose));
}

void WinExtraCashReward::OnShow() {
    BasePaneWindow::OnShow();
    // Numbers the showings, so that a late video answer can tell whether the window it finds is
    // still the one that asked.
    ++showing;
    // Without a record, isAlipay and the page keep their values from the showing before.
    if (std::shared_ptr<ShowExtraCashRewardData> data = RecordArg<ShowExtraCashRewardData>(Data())) {
        isAlipay = data->isAlipay;
        if (view && view->content && view->content->c1) view->content->c1->SetSelectedIndex(isAlipay ? 1 : 0);
    }
    ReportUtil2::Report(Report::EventName, Report::title_cy, "提现完成额外奖励弹窗");
}

void WinExtraCashReward::OnClickGet() {
    // Both values are copied now because the window object can be shown again, with another number
    // and payment kind, before the video ends.
    const int asked = showing;
    const bool alipay = isAlipay;
    const lang::Weak<WinExtraCashReward> self(this);
    RedBagMgr::Instance()->CommonRedShowVideo(
        RedBagMgr::VideoCallback(
            [self, asked, alipay](bool ok, std::shared_ptr<EndVideoNetReceiveData> reply) {
                // Handled before the offer window is looked up, so the reward appears even if that
                // window has gone. A failed video, a missing reply or an amount of 0 opens
                // nothing.
                if (ok && reply && reply->currentUMoney > 0) {
                    auto won = std::make_shared<ShowGetExtraCashRewardData>();
                    won->isAlipay = alipay;
                    won->money = reply->currentUMoney;
                    if (auto* ui = fw::App::Module<fw::IUIManager>())
                        ui->Show<WinGetExtraCashReward>(won, -1, fw::UILayer::Normal);
                }
                WinExtraCashReward* win = self.Get();
                // Closes the offer whether or not the video paid, but only the showing that asked.
                // If showing 1 asked and the window was reopened as showing 2, the late answer
                // leaves the new offer open.
                if (win && win->showing == asked && win->IsOpen()) win->Close();
            }),
        RewardAdPositionID::ExtraCash, static_cast<int>(VideoEndType::Default), lang::Action());
}

// Only giving up passes through here and brings the interstitial; the video callback calls Close()
// directly.
void WinExtraCashReward::OnClickClose() {
    ADManager::ShowInterstitial(nullptr);
    Close();
}

void WinExtraCashReward::OnClose() { BasePaneWindow::OnClose(); }

// ---- the reward won

std::string WinGetExtraCashReward::MoneyText(std::int32_t money) {
    return lang::Format("{0:0.##}元", static_cast<float>(money) / 100.0f);
}

void WinGetExtraCashReward::OnInitialize() { view = Component<ui::vw_winGetExtraCashReward>(); }

void WinGetExtraCashReward::AddEvent() {
    ui::vw_GetExtraCashRewardContent* c = view ? view->content : nullptr;
    if (!c) return;
    gui::EventCallback0 get(this, &WinGetExtraCashReward::OnClickGet);
    if (c->ButtonGet) c->ButtonGet->onClick().Add(get);
    if (c->ButtonGet1) c->ButtonGet1->onClick().Add(get);
}

void WinGetExtraCashReward::RemoveEvent() {
    ui::vw_GetExtraCashRewardContent* c = view ? view->content : nullptr;
    if (!c) return;
    gui::EventCallback0 get(this, &WinGetExtraCashReward::OnClickGet);
    if (c->ButtonGet) c->ButtonGet->onClick().Remove(get);
    if (c->ButtonGet1) c->ButtonGet1->onClick().Remove(get);
}

void WinGetExtraCashReward::OnShow() {
    BasePaneWindow::OnShow();
    // Without a record the amount, the label and the report are all skipped, so money keeps what
    // OnClickGet left in it.
    if (std::shared_ptr<ShowGetExtraCashRewardData> data = RecordArg<ShowGetExtraCashRewardData>(Data())) {
        isAlipay = data->isAlipay;
        money = data->money;
        ui::vw_GetExtraCashRewardContent* c = view ? view->content : nullptr;
        if (c && c->c1) c->c1->SetSelectedIndex(isAlipay ? 1 : 0);
        // The amount is in cents and loses trailing zeros: 30 reads 0.3元, 200 reads 2元.
        if (c && c->t_number) c->t_number->SetText(MoneyText(money));
        ReportUtil2::Report(Report::EventName, Report::title_cy, "提现完成额外奖励获得弹窗");
    }
}

void WinGetExtraCashReward::OnClickGet() {
    Close();
    AddRewardData reward;
    // Copied before money is cleared below; in the other order the reward would be 0. Because the
    // clearing also comes before AddCoin, a second press carries 0.
    reward.RedCoin = money;
    reward.OnlyFly = true;
    // Credited once: a later showing without an amount must not pay this one again.
    money = 0;
    GameMgr::Instance()->AddCoin(reward);
}

void WinGetExtraCashReward::OnClose() { BasePaneWindow::OnClose(); }

}  // namespace game
