/*
 * Offers the packet, sends the free claim on the button's tap and reports the end to the opener.
 * NormalGet locks the window and asks the server; OnGet unlocks it, flies the coins or shows the
 * failure toast, and closes in both cases. The counter showing ties each reply to the showing that
 * asked for it. On success the opener is called only when the flight is over, which is normally
 * after this window has closed.
 */
#include "rewards/redbag/WinBabyReward.h"

#include "framework/audio/IAudioManager.h"
#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameScene.h"
#include "lang/Format.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/ad/ADManager.h"
#include "rewards/redbag/RedBagMgr.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/RedBag/vw_WinBabyReward.h"
#include "views/RedBag/vw_WinBabyRewardContent.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

// Blocks the game scene while the coins fly; OnGet pairs the lock with its release.
void LockGameScene(bool lock) {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Lock<GameScene>(lock);
}

}  // namespace

ui::vw_WinBabyRewardContent* WinBabyReward::Content() const { return view ? view->content : nullptr; }

void WinBabyReward::OnInitialize() { view = Component<ui::vw_WinBabyReward>(); }

void WinBabyReward::AddEvent() {
    ui::vw_WinBabyRewardContent* c = Content();
    if (c && c->ButtonGet) c->ButtonGet->onClick().Add(gui::EventCallback0(this, &WinBabyReward::NormalGet));
}

void WinBabyReward::RemoveEvent() {
    ui::vw_WinBabyRewardContent* c = Content();
    if (c && c->ButtonGet)
        c->ButtonGet->onClick().Remove(gui::EventCallback0(this, &WinBabyReward::NormalGet));
}

std::string WinBabyReward::AmountText(int cents) {
    // Trailing zeros are dropped: 1250 cents read 12.5元, 1200 read 12元.
    return lang::Format("{0:0.##}元", static_cast<float>(cents) / 100.0f);
}

void WinBabyReward::OnShow() {
    BasePaneWindow::OnShow();
    // A new number for this showing, which makes any claim still pending from an earlier one
    // recognisable.
    ++showing;
    if (auto* audio = fw::App::Module<fw::IAudioManager>()) audio->PlaySound("fruit_fly_1.ogg");
    Lock(false);
    ui::vw_WinBabyRewardContent* c = Content();
    if (std::shared_ptr<WinBabyRewardData> data = RecordArg<WinBabyRewardData>(Data())) {
        if (c && c->t_number1) c->t_number1->SetText(AmountText(data->freeValue));
    }
    ADManager::CloseBanner();
    ADManager::ShowExpress();
    ReportUtil2::Report(Report::EventName, Report::activity_ststus, "首领大红包弹出1");
    ReportUtil2::Report(Report::EventName, Report::title_cy, "首领大红包弹窗1");
}

void WinBabyReward::NormalGet() {
    // Stays locked until OnGet, so a second tap can't send another claim meanwhile.
    Lock(true);
    const int asked = showing;
    RedBagMgr::Instance()->BabyGetNormalGet(
        RedBagMgr::FreeCallback([this, asked](bool ok, std::shared_ptr<GetFreeRewardNetReceiveData> reply) {
            // A late reply to an earlier showing must not unlock or close the present one.
            if (asked != showing) return;
            OnGet(ok, std::move(reply));
        }));
    ReportUtil2::Report(Report::EventName, Report::button_cy, "首领大红包弹窗-不看视频领取1");
}

void WinBabyReward::OnGet(bool ok, std::shared_ptr<GetFreeRewardNetReceiveData> reply) {
    Lock(false);
    std::shared_ptr<WinBabyRewardData> data = RecordArg<WinBabyRewardData>(Data());
    // The delegate is copied out of the open data because the flight outlives this window. The
    // flight's lambda captures that copy and not the window.
    lang::Delegate<void(int)> callback = data ? data->Callback : lang::Delegate<void(int)>();
    if (ok && reply) {
        // The scene is released only in the flight's callback. As FlyReward also runs it when
        // nothing flies, a reward of zero does not leave the scene locked.
        LockGameScene(true);
        RedBagMgr::FlyReward(reply->currentUMoney, reply->currentWXCoin, lang::Action([callback] {
                                 LockGameScene(false);
                                 callback.Invoke(0);
                             }));
    } else {
        // Nothing was paid; the opener still hears the end, so that what waits for it goes on.
        NoticeMgr::Instance()->Show(RedBagMgr::kClaimFailedTip, 2.5f, 30);
        // On failure the opener is called at once, before this window closes.
        callback.Invoke(kClaimFailed);
    }
    OnHandleClose();
}

void WinBabyReward::OnHandleClose() {
    ADManager::CloseExpress();
    Close();
}

void WinBabyReward::OnClose() {
    BasePaneWindow::OnClose();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "首领大红包弹窗-关闭1");
}

}  // namespace game
