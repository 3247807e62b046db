/*
 * Shows a packet whose amounts come with the open data and credits them when the close button is
 * tapped. OnShow fills the view from that data; the tap runs NormalGet, which starts the coin
 * flight and closes the window without asking the server. Closing then lets the guide sequencer go
 * on. View parts are checked for null before use, so a missing part leaves out only its own piece.
 */
#include "rewards/redbag/WinAppleRed.h"

#include "framework/core/App.h"
#include "gameplay/GuideMediator.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/ad/ADManager.h"
#include "rewards/redbag/RedBagMgr.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/RedBag/vw_AppleRedComp.h"
#include "views/RedBag/vw_WinAppleRed.h"

namespace game {

ui::vw_AppleRedComp* WinAppleRed::Content() const { return view ? view->content : nullptr; }

void WinAppleRed::OnInitialize() {
    view = Component<ui::vw_WinAppleRed>();
    ui::vw_AppleRedComp* c = Content();
    if (c && c->entityEffect && c->entityEffect->effectContent)
        entityRig = RigUtil::CreateRig(c->entityEffect->effectContent, "Rig/Red", "fx_tgjl/fx_tgjl", true);
}

void WinAppleRed::AddEvent() {
    ui::vw_AppleRedComp* c = Content();
    // The close button is the claim: closing through it pays the packet.
    if (c && c->btn_close) c->btn_close->onClick().Add(gui::EventCallback0(this, &WinAppleRed::NormalGet));
}

void WinAppleRed::RemoveEvent() {
    ui::vw_AppleRedComp* c = Content();
    if (c && c->btn_close) c->btn_close->onClick().Remove(gui::EventCallback0(this, &WinAppleRed::NormalGet));
}

void WinAppleRed::OnShow() {
    BasePaneWindow::OnShow();
    // NormalGet locks the window and leaves it locked, so a new showing has to unlock it.
    Lock(false);
    UpdateView();
}

std::string WinAppleRed::AmountText(int redCoin, int wxCoin) {
    // Diamonds are counted, not money: only red money reads as yuan.
    if (redCoin > wxCoin) return lang::Format("{0:f2}", static_cast<float>(redCoin) / 100.0f);
    return lang::Format("{0}", wxCoin);
}

void WinAppleRed::UpdateView() {
    std::shared_ptr<WinAppleRedData> data = RecordArg<WinAppleRedData>(Data());
    ui::vw_AppleRedComp* c = Content();
    if (!data || !c) return;
    if (c->titlestate) c->titlestate->SetSelectedIndex(data->state);
    if (c->TextMoney) c->TextMoney->SetText(AmountText(data->redCoin, data->wxCoin));
    if (!entityRig) return;
    // The same comparison as in AmountText, so that the animation and the text show the same
    // currency. The appear clip plays once and the matching idle clip is queued behind it as a
    // loop.
    const bool red = data->redCoin > data->wxCoin;
    entityRig->PlayRig(red ? "appear" : "appear2", false, 1.0f);
    entityRig->AddRig(red ? "idle" : "idle2", true, 1.0f);
}

void WinAppleRed::NormalGet() {
    // Locked before crediting, so that a second tap can't pay the packet twice.
    Lock(true);
    if (std::shared_ptr<WinAppleRedData> data = RecordArg<WinAppleRedData>(Data()))
        RedBagMgr::FlyReward(data->redCoin, data->wxCoin);
    OnHandleClose();
}

void WinAppleRed::OnHandleClose() {
    ADManager::CloseExpress();
    Close();
}

void WinAppleRed::getFirstReward() {
    RedBagMgr::Instance()->AppleGetNormalGet(
        RedBagMgr::FreeCallback([this](bool ok, std::shared_ptr<GetFreeRewardNetReceiveData> reply) {
            if (!ok || !reply) return;
            RedBagMgr::FlyReward(reply->currentUMoney, reply->currentWXCoin);
            OnHandleClose();
        }),
        "", static_cast<int>(VideoEndType::FirstReward_2));
}

void WinAppleRed::OnClose() {
    BasePaneWindow::OnClose();
    // Done in OnClose rather than in the claim, so the sequencer is called however the window was
    // closed.
    GuideMediator::Instance()->CheckGuide();
}

}  // namespace game
