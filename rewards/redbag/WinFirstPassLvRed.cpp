/*
 * Fills in the two amounts of the packet, sends the tapped claim to RedBagMgr and turns a granted
 * reply into a credit through GameMgr. The credit does not depend on the window: it needs only the
 * reply and a kept copy of the opener's callback, while closing goes through a weak handle and the
 * showing counter. A granted claim locks the game scene before AddCoin, and the reward's callback
 * unlocks it before the opener is told. OnShow has to come before a claim, because it raises the
 * counter that the claim remembers.
 */
#include "rewards/redbag/WinFirstPassLvRed.h"

#include "framework/audio/IAudioManager.h"
#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameScene.h"
#include "lang/Format.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GTextField.h"
#include "rewards/ad/ADManager.h"
#include "rewards/redbag/RedBagMgr.h"
#include "sdk/bridge/PLRecords.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/RedBag/vw_FirstPassLvComp.h"
#include "views/RedBag/vw_WinFirstPassLvRed.h"
#include "views/RedBag/vw_fristpasslvBtn1.h"
#include "views/RedBag/vw_fristpasslvBtn2.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

// Does nothing when there is no UI manager. Both claims take this lock once a reward is granted,
// and AfterCredit is what releases it, so a credit made without that callback would leave the
// scene locked.
void LockGameScene(bool lock) {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Lock<GameScene>(lock);
}

// Runs when the credited reward's display is done: the board takes taps again, then the opener
// hears the end.
lang::Action AfterCredit(lang::Delegate<void(int)> callback) {
    return lang::Action([callback] {
        LockGameScene(false);
        callback.Invoke(0);
    });
}

// Null when a link of the chain is missing. OnShow and OnClose both look the loader up here, so
// the light is removed from the same loader it was added to.
gui::GLoader3D* LightLoader(ui::vw_FirstPassLvComp* c) {
    return c && c->btn_ok && c->btn_ok->lightEffect ? c->btn_ok->lightEffect->effectContent : nullptr;
}

}  // namespace

ui::vw_FirstPassLvComp* WinFirstPassLvRed::Content() const { return view ? view->content : nullptr; }

// An absent argument, or one of another type, gives an empty delegate.
lang::Delegate<void(int)> WinFirstPassLvRed::Callback() const {
    std::shared_ptr<WinFristPassLvRedData> data = RecordArg<WinFristPassLvRedData>(Data());
    return data ? data->Callback : lang::Delegate<void(int)>();
}

std::string WinFirstPassLvRed::AmountText(int cents) {
    // The division is done in float to keep the cents: 1234 gives "12.34", 5 gives "0.05" and 100
    // gives "1.00".
    return lang::Format("{0:f2}", static_cast<float>(cents) / 100.0f);
}

void WinFirstPassLvRed::OnInitialize() { view = Component<ui::vw_WinFirstPassLvRed>(); }

void WinFirstPassLvRed::AddEvent() {
    ui::vw_FirstPassLvComp* c = Content();
    if (!c) return;
    if (c->btn_cancel)
        c->btn_cancel->onClick().Add(gui::EventCallback0(this, &WinFirstPassLvRed::OnClickCancel));
    if (c->btn_ok) c->btn_ok->onClick().Add(gui::EventCallback0(this, &WinFirstPassLvRed::OnClickOk));
}

// Names the same object and method pairs as AddEvent; a handler changed in one must be changed in
// the other, or it stays attached.
void WinFirstPassLvRed::RemoveEvent() {
    ui::vw_FirstPassLvComp* c = Content();
    if (!c) return;
    if (c->btn_cancel)
        c->btn_cancel->onClick().Remove(gui::EventCallback0(this, &WinFirstPassLvRed::OnClickCancel));
    if (c->btn_ok) c->btn_ok->onClick().Remove(gui::EventCallback0(this, &WinFirstPassLvRed::OnClickOk));
}

void WinFirstPassLvRed::OnShow() {
    BasePaneWindow::OnShow();
    // From here on, answers to claims of an earlier showing no longer match and cannot unlock or
    // close this one.
    ++showing;
    if (auto* audio = fw::App::Module<fw::IAudioManager>()) audio->PlaySound("fruit_fly_1.ogg");
    // A free claim still unanswered when its showing ended leaves the lock on, since its late
    // answer skips the unlock. Each showing therefore starts by releasing it.
    Lock(false);
    ui::vw_FirstPassLvComp* c = Content();
    if (std::shared_ptr<WinFristPassLvRedData> data = RecordArg<WinFristPassLvRedData>(Data()); data && c) {
        if (c->btn_cancel && c->btn_cancel->TextMoney)
            c->btn_cancel->TextMoney->SetText(AmountText(data->freeValue));
        if (c->txt_money) c->txt_money->SetText(AmountText(data->videoValue));
    }
    ADManager::CloseBanner();
    AddButtonLight(LightLoader(c));
    if (c && c->btn_cancel) {
        auto info = std::make_shared<ExpressAdInfo>();
        // The ad's top follows the layout: with the content at y 300 and the cancel button at y
        // 500 inside it, Top is 820. The cast drops any fraction.
        info->Top = static_cast<int>(c->y() + c->btn_cancel->y() + 20);
        ADManager::ShowExpress(info, false);
    }
    ReportUtil2::Report(Report::EventName, Report::activity_ststus, "首领大红包弹出2");
    ReportUtil2::Report(Report::EventName, Report::title_cy, "首领大红包弹窗2");
}

void WinFirstPassLvRed::OnClickCancel() { NormalGet(); }

void WinFirstPassLvRed::OnClickOk() {
    std::shared_ptr<WinFristPassLvRedData> data = RecordArg<WinFristPassLvRedData>(Data());
    // Without an argument, or with a video amount of 0 or less, there is nothing to offer for a
    // video, so this button makes the free claim as well.
    if (data && data->videoValue > 0)
        VideoGet();
    else
        NormalGet();
}

void WinFirstPassLvRed::NormalGet() {
    Lock(true);
    const int asked = showing;
    // Kept now: the close that follows the answer clears the argument, and a late answer still pays.
    const lang::Delegate<void(int)> callback = Callback();
    // The answer may come after the window is gone, so the lambda holds a weak handle and checks
    // it before touching the window.
    const lang::Weak<WinFirstPassLvRed> self(this);
    RedBagMgr::Instance()->FristGetNormalGet(RedBagMgr::FreeCallback(
        [self, asked, callback](bool ok, std::shared_ptr<GetFreeRewardNetReceiveData> reply) {
            WinFirstPassLvRed* win = self.Get();
            // True only if the window still exists, is open and has not been shown again since the
            // tap. A claim made in showing 1 and answered in showing 2 still pays, but leaves the
            // newer showing locked or unlocked as it was.
            const bool current = win && win->showing == asked && win->IsOpen();
            if (current) win->Lock(false);
            if (ok && reply) {
                // Taken only once a reward is certain, because only the credit's callback releases
                // it again.
                LockGameScene(true);
                AddRewardData reward;
                reward.RedCoin = reply->currentUMoney;
                reward.WxCoin = reply->currentWXCoin;
                reward.OnlyFly = true;
                reward.Callback = AfterCredit(callback);
                GameMgr::Instance()->AddCoin(reward);
            }
            if (current) {
                ADManager::CloseExpress();
                win->Close();
            }
        }));
    ReportUtil2::Report(Report::EventName, Report::button_cy, "首领大红包弹窗-不看视频领取2");
}

void WinFirstPassLvRed::VideoGet() {
    const int asked = showing;
    // Copied before the request for the same reason as in NormalGet: the answer must reach the
    // opener even if the argument has been cleared by then.
    const lang::Delegate<void(int)> callback = Callback();
    const lang::Weak<WinFirstPassLvRed> self(this);
    RedBagMgr::Instance()->FristGetShowVideo(RedBagMgr::VideoCallback(
        [self, asked, callback](bool ok, std::shared_ptr<EndVideoNetReceiveData> reply) {
            if (ok && reply) {
                LockGameScene(true);
                AddRewardData reward;
                reward.RedCoin = reply->currentUMoney;
                reward.WxCoin = reply->currentWXCoin;
                reward.ShowGetRewardWindow = true;
                reward.Callback = AfterCredit(callback);
                GameMgr::Instance()->AddCoin(reward);
            } else {
                // No reward means no credit callback, so the opener is told directly. It gets the
                // same 0 as after a credit and cannot tell the two apart by the value; the scene
                // was not locked on this path.
                callback.Invoke(0);
            }
            // Looked up only after the credit, which does not need the window.
            WinFirstPassLvRed* win = self.Get();
            if (win && win->showing == asked && win->IsOpen()) win->Close();
        }));
    ReportUtil2::Report(Report::EventName, Report::button_cy, "首领大红包弹窗-立即领取2");
}

void WinFirstPassLvRed::OnClose() {
    BasePaneWindow::OnClose();
    RemoveButtonLight(LightLoader(Content()));
    ReportUtil2::Report(Report::EventName, Report::button_cy, "首领大红包弹窗-关闭2");
}

}  // namespace game
