/*
 * Offers a red packet that can be taken free or, for a larger reward, through a video. OnShow
 * resets the state of the showing, asks RedBagMgr whether this opening forces the video, and
 * starts the effects; the buttons then lead to the free claim or to ShowVideo. A forced opening
 * sends the free button to the video too, until a video has failed. The counter showing keeps late
 * answers away from a newer showing, while isForce and claimFailed decide what the next tap does.
 * OnClose destroys the effects that OnShow started.
 */
#include "rewards/redbag/WinEliminateRed.h"

#include <memory>

#include "framework/core/App.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/ad/ADManager.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/redbag/RedBagMgr.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/RedBag/vw_ButtonEliminateRed1.h"
#include "views/RedBag/vw_ButtonEliminateRed4.h"
#include "views/RedBag/vw_EliminateRedComp.h"
#include "views/RedBag/vw_WinEliminateRed.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

// Shown as 0.01元 until the server's value arrives, and kept if none does.
constexpr int kPlaceholderCents = 1;

// Lets callers pass a holder that the view may lack; a missing holder becomes a null loader.
gui::GLoader3D* Loader(ui::vw_effectContainer* holder) { return holder ? holder->effectContent : nullptr; }

// Plays "appear" once and then "idle" looped, as soon as the template has loaded.
void AppearThenIdle(gui::GLoader3D* loader, const char* asset) {
    if (!loader) return;
    UIRigContainer* rig = RigUtil::CreateRig(loader, "Rig/Red", asset);
    if (!rig) return;
    rig->onInitializeCompleted = [](UIRigContainer* loaded) {
        loaded->PlayRig("appear", false);
        loaded->AddRig("idle", true);
    };
}

}  // namespace

ui::vw_EliminateRedComp* WinEliminateRed::Content() const { return view ? view->content : nullptr; }

void WinEliminateRed::OnInitialize() { view = Component<ui::vw_WinEliminateRed>(); }

void WinEliminateRed::AddEvent() {
    ui::vw_EliminateRedComp* c = Content();
    if (!c) return;
    gui::EventCallback0 normal(this, &WinEliminateRed::OnClickNormal);
    gui::EventCallback0 video(this, &WinEliminateRed::OnClickVideo);
    if (c->btn_normal1) c->btn_normal1->onClick().Add(normal);
    if (c->btn_normal2) c->btn_normal2->onClick().Add(normal);
    if (c->btn_close) c->btn_close->onClick().Add(gui::EventCallback0(this, &WinEliminateRed::OnClickClose));
    if (c->btn_video1) c->btn_video1->onClick().Add(video);
    if (c->btn_video2) c->btn_video2->onClick().Add(video);
}

void WinEliminateRed::RemoveEvent() {
    ui::vw_EliminateRedComp* c = Content();
    if (!c) return;
    gui::EventCallback0 normal(this, &WinEliminateRed::OnClickNormal);
    gui::EventCallback0 video(this, &WinEliminateRed::OnClickVideo);
    if (c->btn_normal1) c->btn_normal1->onClick().Remove(normal);
    if (c->btn_normal2) c->btn_normal2->onClick().Remove(normal);
    if (c->btn_close)
        c->btn_close->onClick().Remove(gui::EventCallback0(this, &WinEliminateRed::OnClickClose));
    if (c->btn_video1) c->btn_video1->onClick().Remove(video);
    if (c->btn_video2) c->btn_video2->onClick().Remove(video);
}

void WinEliminateRed::OnShow() {
    BasePaneWindow::OnShow();
    // Answers to requests from earlier showings compare their captured number with this one and
    // are dropped where they would touch the window.
    ++showing;
    claimFailed = false;
    askingVideo = false;
    Lock(false);
    // This call also advances the stored count of openings, so it belongs here, once per showing,
    // with the result kept in isForce.
    isForce = RedBagMgr::Instance()->isForceVideo();
    if (std::shared_ptr<ShowEliminateRedData> data = RecordArg<ShowEliminateRedData>(Data())) {
        winType = data->type;
        // The packet type doubles as the page index of the state controller.
        if (Content() && Content()->state) Content()->state->SetSelectedIndex(winType);
    }
    SetFreeMoney(kPlaceholderCents);
    const int asked = showing;
    CashMediator::Instance()->RequestGetVideoValue(lang::Delegate<void(int)>([this, asked](int value) {
        // The number alone does not tell that the window has closed, since it changes only at the
        // next showing; hence the IsOpen check. A value of zero or less leaves the placeholder.
        if (asked == showing && IsOpen() && value > 0) SetFreeMoney(value);
    }));
    if (winType == static_cast<int>(EnumWinEliminateRedType::EliminateBlock))
        ReportUtil2::Report(Report::EventName, Report::title_cy, "砖块红包弹窗");
    StartEffects();
}

void WinEliminateRed::SetFreeMoney(int cents) {
    ui::vw_EliminateRedComp* c = Content();
    if (!c) return;
    // 1234 cents read 12.34元 in the title and 只要12.34元 on the second free button.
    const float yuan = static_cast<float>(cents) / 100.0f;
    if (c->TextMoney) c->TextMoney->SetText(lang::Format("{0:f2}元", yuan));
    if (c->btn_normal2 && c->btn_normal2->TextMoney)
        c->btn_normal2->TextMoney->SetText(lang::Format("只要{0:f2}元", yuan));
}

void WinEliminateRed::StartEffects() {
    ui::vw_EliminateRedComp* c = Content();
    if (!c) return;
    AppearThenIdle(Loader(c->lightEffect), "fx_shine2/fx_shine2");
    AppearThenIdle(Loader(c->bgEffect), "fx_gxhdxchb/fx_gxhdxchb");
    if (c->caidaiEffect) {
        // The clip hides its holder when it ends, so each showing has to make it visible again.
        c->caidaiEffect->SetVisible(true);
        if (UIRigContainer* rig =
                RigUtil::CreateRig(Loader(c->caidaiEffect), "Rig/Red", "fx_caidai_red/fx_caidai_red")) {
            ui::vw_effectContainer* holder = c->caidaiEffect;
            rig->onInitializeCompleted = [holder](UIRigContainer* loaded) {
                loaded->PlayRig("animation", false);
                // The holder is captured rather than the window, as hiding it is all that is left
                // to do once the clip has ended.
                loaded->OnCompletedOnce([holder](rig::TrackEntry*) { holder->SetVisible(false); });
            };
        }
    }
}

// Counterpart of StartEffects: the three rigs are created anew at each showing, so they are
// removed at each close.
void WinEliminateRed::DestroyEffects() {
    ui::vw_EliminateRedComp* c = Content();
    if (!c) return;
    RigUtil::DestroyRig(Loader(c->lightEffect));
    RigUtil::DestroyRig(Loader(c->bgEffect));
    RigUtil::DestroyRig(Loader(c->caidaiEffect));
}

void WinEliminateRed::OnClickClose() {
    // The packet could not be claimed; the player may give it up rather than wait for the server.
    if (claimFailed && !isForce) {
        CloseWin();
        return;
    }
    // Otherwise the close button acts like the free button: it claims the packet, or starts the
    // video on a forced opening.
    OnClickNormal();
}

void WinEliminateRed::OnClickNormal() {
    if (winType == static_cast<int>(EnumWinEliminateRedType::EliminateBlock))
        ReportUtil2::Report(Report::EventName, Report::button_cy, "砖块红包弹窗-直接领取");
    // A forced opening leaves before the free claim is sent, so it can't be paid free while
    // isForce holds.
    if (isForce) {
        ShowVideo(true);
        return;
    }
    // Locked until OnNormalGet, so that one showing can't have two free claims under way.
    Lock(true);
    const int asked = showing;
    RedBagMgr::Instance()->CommonRedNormalGet(
        RedBagMgr::FreeCallback([this, asked](bool ok, std::shared_ptr<GetFreeRewardNetReceiveData> reply) {
            if (asked != showing) return;
            OnNormalGet(ok, std::move(reply));
        }),
        "");
}

void WinEliminateRed::OnNormalGet(bool ok, std::shared_ptr<GetFreeRewardNetReceiveData> reply) {
    Lock(false);
    if (!ok || !reply) {
        // Nothing was granted: the packet stays, to be claimed again.
        claimFailed = true;
        NoticeMgr::Instance()->Show(RedBagMgr::kClaimFailedTip, 2.5f, 30);
        return;
    }
    RedBagMgr::FlyReward(reply->currentUMoney, reply->currentWXCoin);
    CloseWin();
}

void WinEliminateRed::OnClickVideo() {
    ShowVideo(false);
    ui::vw_EliminateRedComp* c = Content();
    // Only page 0 plays the tap animation on the background effect.
    if (!c || !c->state || c->state->selectedIndex() != 0) return;
    if (UIRigContainer* rig = RigUtil::GetUIRigContainer(Loader(c->bgEffect))) {
        rig->PlayRig("click", false);
        rig->AddRig("idle", false);
    }
}

void WinEliminateRed::ShowVideo(bool force) {
    if (winType == static_cast<int>(EnumWinEliminateRedType::EliminateBlock))
        ReportUtil2::Report(Report::EventName, Report::button_cy, "砖块红包弹窗-十倍领取");
    const int asked = showing;
    // Shared with the callback, which may run inside the call below or long after this method has
    // returned. It tells the last line whether an answer has already come.
    auto answered = std::make_shared<bool>(false);
    // True only while the request is being made, which lets the callback tell an immediate refusal
    // from a video that ran and failed. A refusal leaves the window unlocked and isForce as it
    // was.
    askingVideo = true;
    RedBagMgr::Instance()->CommonRedShowVideo(
        RedBagMgr::VideoCallback([this, asked, answered](bool ok, std::shared_ptr<EndVideoNetReceiveData> reply) {
            *answered = true;
            if (!ok && askingVideo) return;  // refused at once: no video ran
            // The reward is credited before the showing is compared: the video was watched, so it
            // is paid even if the window has since closed or been opened again. Only the window's
            // own changes below depend on the showing.
            if (ok && reply) {
                AddRewardData reward;
                reward.RedCoin = reply->currentUMoney;
                reward.WxCoin = reply->currentWXCoin;
                reward.ShowGetRewardWindow = true;
                reward.WinGetRewardType = 1;
                GameMgr::Instance()->AddCoin(reward);
            }
            if (asked != showing) return;
            Lock(false);
            OnVideoGet(ok, std::move(reply));
        }),
        RewardAdPositionID::EliminateRed,
        static_cast<int>(force ? VideoEndType::ForceEliminateRed : VideoEndType::Default),
        lang::Action([this, asked] {
            // The time-out reward has been paid by then, so the packet just closes, without a
            // further credit.
            if (asked == showing) CloseWin();
        }));
    askingVideo = false;
    // Until the video's claim is answered the packet is not the player's to claim again: a free tap
    // after the video closed would be paid besides the video.
    if (!*answered) Lock(true);
}

void WinEliminateRed::OnVideoGet(bool ok, std::shared_ptr<EndVideoNetReceiveData>) {
    // A forced opening whose video failed can be claimed free.
    isForce = false;
    if (ok) CloseWin();
}

void WinEliminateRed::CloseWin() {
    // A time-out and an answer can both end the same showing, so the second call may find the
    // window closed already.
    if (!IsOpen()) return;
    ADManager::CloseExpress();
    Close();
}

void WinEliminateRed::OnClose() {
    BasePaneWindow::OnClose();
    // Placed here so that the rigs go however the window was closed.
    DestroyEffects();
}

}  // namespace game
