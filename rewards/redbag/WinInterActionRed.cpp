/*
 * Claims the interaction reward from the server and keeps the window open until the claim is
 * granted or the player gives up. Both buttons lead to OnClickGet, which locks the window and
 * sends the request; OnGet unlocks it and either flies the reward and closes, or shows a notice
 * and sets claimFailed. That flag changes what the close button does, and OnShow clears it
 * together with raising the showing counter that guards against old answers.
 */
#include "rewards/redbag/WinInterActionRed.h"

#include "framework/core/App.h"
#include "framework/net/INetManager.h"
#include "lang/Format.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/ad/ADManager.h"
#include "rewards/redbag/RedBagMgr.h"
#include "shell/game/GameMgr.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/RedBag/vw_ButtonEliminateRed5.h"
#include "views/RedBag/vw_InterActionRedComp.h"
#include "views/RedBag/vw_WinInterActionRed.h"

namespace game {

namespace {

// Used for both creating and destroying the rig, so the two act on the same loader.
gui::GLoader3D* Loader(ui::vw_effectContainer* holder) { return holder ? holder->effectContent : nullptr; }

}  // namespace

ui::vw_InterActionRedComp* WinInterActionRed::Content() const { return view ? view->content : nullptr; }

void WinInterActionRed::OnInitialize() { view = Component<ui::vw_WinInterActionRed>(); }

void WinInterActionRed::AddEvent() {
    ui::vw_InterActionRedComp* c = Content();
    if (!c) return;
    if (c->btn_video1)
        c->btn_video1->onClick().Add(gui::EventCallback0(this, &WinInterActionRed::OnClickGet));
    if (c->btn_close)
        c->btn_close->onClick().Add(gui::EventCallback0(this, &WinInterActionRed::OnClickClose));
}

// Must mirror AddEvent pair by pair, with the same object and method, for the handlers to come
// off.
void WinInterActionRed::RemoveEvent() {
    ui::vw_InterActionRedComp* c = Content();
    if (!c) return;
    if (c->btn_video1)
        c->btn_video1->onClick().Remove(gui::EventCallback0(this, &WinInterActionRed::OnClickGet));
    if (c->btn_close)
        c->btn_close->onClick().Remove(gui::EventCallback0(this, &WinInterActionRed::OnClickClose));
}

void WinInterActionRed::OnShow() {
    BasePaneWindow::OnShow();
    ++showing;
    claimFailed = false;
    Lock(false);
    ui::vw_InterActionRedComp* c = Content();
    if (!c) return;
    // Only the diamonds are displayed, and only as an offer: the amounts flown later come from the
    // server's reply, not from this argument.
    if (std::shared_ptr<WinInterActionRedData> data = RecordArg<WinInterActionRedData>(Data())) {
        if (c->TextMoney) c->TextMoney->SetText(lang::Format("{0}", data->wxCoin));
    }
    if (UIRigContainer* rig = RigUtil::CreateRig(Loader(c->lightEffect), "Rig/Red", "fx_shine2/fx_shine2")) {
        // The rig is not ready when CreateRig returns, so its animations start from the completion
        // callback: "appear" plays once, then "idle" is queued behind it and loops.
        rig->onInitializeCompleted = [](UIRigContainer* loaded) {
            loaded->PlayRig("appear", false);
            loaded->AddRig("idle", true);
        };
    }
}

// The first tap claims like the other button. After a failed claim the next tap leaves, while the
// other button can still try again.
void WinInterActionRed::OnClickClose() {
    // The reward could not be claimed; the player may leave it rather than wait for the server.
    if (claimFailed) {
        CloseWin();
        return;
    }
    OnClickGet();
}

void WinInterActionRed::OnClickGet() {
    // Held until the answer, so that one tap sends one request.
    Lock(true);
    const int asked = showing;
    INetManagerExtension::Request<InterBtnGetReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::GetInterBtnFreeReward, nullptr,
        lang::Delegate<void(bool, std::shared_ptr<InterBtnGetReceiveData>)>(
            [this, asked](bool ok, std::shared_ptr<InterBtnGetReceiveData> reply) {
                // The window was shown again since the tap. The old answer is dropped before
                // OnGet, so it can neither unlock nor close the newer showing.
                if (asked != showing) return;
                OnGet(ok, std::move(reply));
            }));
}

void WinInterActionRed::OnGet(bool ok, std::shared_ptr<InterBtnGetReceiveData> reply) {
    // Comes before the result is looked at, because a failed claim leaves the window open and its
    // buttons must work again.
    Lock(false);
    if (!ok || !reply) {
        // Nothing was granted: the reward stays, to be claimed again.
        claimFailed = true;
        NoticeMgr::Instance()->Show(RedBagMgr::kClaimFailedTip, 2.5f, 30);
        return;
    }
    RedBagMgr::FlyReward(reply->redCoin, reply->wxCoin);
    CloseWin();
}

void WinInterActionRed::CloseWin() {
    // An answer can arrive after the window was closed but not shown again; the counter still
    // matches then, so the open state is checked here.
    if (IsOpen()) Close();
}

void WinInterActionRed::OnClose() {
    BasePaneWindow::OnClose();
    if (ui::vw_InterActionRedComp* c = Content()) RigUtil::DestroyRig(Loader(c->lightEffect));
}

}  // namespace game
