/*
 * Shows a received reward of money, diamonds or both and turns the player's tap into a coin flight
 * carrying the same amounts. SetData either hands the record to the base window or parks it in the
 * waiting queue; OnShow fills the view from Data(), and the buttons, like AutoClose, end in
 * OnClickGet. That builds the flight record, shows WinFlyReward and closes the window through
 * OnFlyCallback. OnClose then takes one parked record and asks for the window again, so rewards
 * that pile up appear in order of arrival. Balances are read here, not changed.
 */
#include "rewards/reward/WinGetReward.h"

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/reward/WinFlyReward.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/RedBag/vw_RedIconComp.h"
#include "views/RedBag/vw_WinGetReward.h"
#include "views/RedBag/vw_WinGetRewardContent.h"
#include "views/RedBag/vw_WxIconComp.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

// Gives null when either part is absent. The effect argument is read from the icon before the
// call, which is why CreateShine and DestroyShine test the icon first.
gui::GLoader3D* ShineLoader(gui::GComponent* icon, ui::vw_effectContainer* effect) {
    return icon && effect ? effect->effectContent : nullptr;
}

// Playback waits for the rig's completion handler: appear is played first and idle is added after
// it. With a null loader or a rig that was not created, the icon simply has no shine.
void CreateShineIn(gui::GLoader3D* loader) {
    if (!loader) return;
    UIRigContainer* rig = RigUtil::CreateRig(loader, "Rig/Red", "fx_shine2/fx_shine2");
    if (!rig) return;
    rig->onInitializeCompleted = [](UIRigContainer* loaded) {
        loaded->PlayRig("appear", false);
        loaded->AddRig("idle", true);
    };
}

}  // namespace

// Null until OnInitialize has found the view, and when the view has no content, so callers test it
// before touching a widget.
ui::vw_WinGetRewardContent* WinGetReward::Content() const { return view ? view->content : nullptr; }

void WinGetReward::OnInitialize() { view = Component<ui::vw_WinGetReward>(); }

// The close button is bound to the claim as well, so leaving by it still starts the flight and
// passes on the callback. A button absent from the layout is skipped.
void WinGetReward::AddEvent() {
    ui::vw_WinGetRewardContent* content = Content();
    if (!content) return;
    gui::EventCallback0 get(this, &WinGetReward::OnClickGet);
    if (content->btn_Get1) content->btn_Get1->onClick().Add(get);
    if (content->btn_Get2) content->btn_Get2->onClick().Add(get);
    if (content->ButtonClose) content->ButtonClose->onClick().Add(get);
}

// A delegate built from the same object and method stands for the one AddEvent registered, so none
// is stored. Keep both button lists in step, or a handler stays attached.
void WinGetReward::RemoveEvent() {
    ui::vw_WinGetRewardContent* content = Content();
    if (!content) return;
    gui::EventCallback0 get(this, &WinGetReward::OnClickGet);
    if (content->btn_Get1) content->btn_Get1->onClick().Remove(get);
    if (content->btn_Get2) content->btn_Get2->onClick().Remove(get);
    if (content->ButtonClose) content->ButtonClose->onClick().Remove(get);
}

void WinGetReward::SetData(std::any value) {
    std::shared_ptr<ShowGetRewardData> incoming = RecordArg<ShowGetRewardData>(value);
    // A record is parked when the window is open, the argument is a reward and the window already
    // holds one. With A on screen, B and C arriving leave {B, C} waiting, and closing A brings up
    // B. Anything else goes to the base window.
    if (IsOpen() && incoming && RecordArg<ShowGetRewardData>(Data())) {
        waiting.push_back(std::move(incoming));
        return;
    }
    BasePaneWindow::SetData(std::move(value));
}

void WinGetReward::OnShow() {
    BasePaneWindow::OnShow();
    if (std::shared_ptr<ShowGetRewardData> data = RecordArg<ShowGetRewardData>(Data())) {
        ui::vw_WinGetRewardContent* content = Content();
        // Type 1 selects page 1; every other value falls back to page 0.
        if (content && content->state) content->state->SetSelectedIndex(data->WinGetRewardType == 1 ? 1 : 0);
        UpdateUI(data->AddMoney, data->AddWXCoin);
    }
    // Outside the data test, so the ad is hidden even when the window opens without a reward
    // record.
    if (IPlatformBridge* bridge = PL::PlatformBridge()) bridge->HideExpressAd(nullptr);
    CreateShine();
    ReportUtil2::Report(Report::EventName, Report::title_cy, "红包获得弹窗");
}

void WinGetReward::CreateShine() {
    ui::vw_WinGetRewardContent* content = Content();
    if (!content) return;
    if (content->redIcon) CreateShineIn(ShineLoader(content->redIcon, content->redIcon->lightEffect));
    if (content->wxIcon) CreateShineIn(ShineLoader(content->wxIcon, content->wxIcon->lightEffect));
}

// Works on the same two loaders as CreateShine; an icon added there needs its rig destroyed here.
void WinGetReward::DestroyShine() {
    ui::vw_WinGetRewardContent* content = Content();
    if (!content) return;
    if (content->redIcon) RigUtil::DestroyRig(ShineLoader(content->redIcon, content->redIcon->lightEffect));
    if (content->wxIcon) RigUtil::DestroyRig(ShineLoader(content->wxIcon, content->wxIcon->lightEffect));
}

void WinGetReward::UpdateUI(int money, int wxcoin) {
    ui::vw_WinGetRewardContent* content = Content();
    if (!content) return;
    // Money arrives in cents and is divided as float to keep the fraction: 1250 becomes 12.5, and
    // 300 is shown as 3 because the format drops trailing zeros.
    const float yuan = static_cast<float>(money) / 100.0f;
    if (content->t_number1) content->t_number1->SetText(lang::Format("{0:0.##}", yuan));
    ui::vw_RedIconComp* red = content->redIcon;
    ui::vw_WxIconComp* wx = content->wxIcon;
    if (red && red->t_number2) red->t_number2->SetText(lang::Format("{0:0.##}元", yuan));
    // Diamonds are whole diamonds, not money.
    if (wx && wx->t_number2) wx->t_number2->SetText(lang::Format("{0}", wxcoin));
    // Each icon first takes the place it has when alone, and is hidden when its amount is zero or
    // negative.
    if (red) {
        red->SetX(kRedX);
        red->SetVisible(money > 0);
    }
    if (wx) {
        wx->SetX(kWxX);
        wx->SetVisible(wxcoin > 0);
    }
    // With both amounts positive the single places are overwritten, so this has to follow the two
    // blocks above. Money lands at x 389 and diamonds at x 52, the same right and left order that
    // CalFlyStartPos uses.
    if (red && wx && money > 0 && wxcoin > 0) {
        red->SetX(kRedBothX);
        wx->SetX(kWxBothX);
    }
}

// For a view of 720 by 1280 the centre is (360, 640). Money alone starts there; with both
// currencies money starts at (540, 640) and diamonds at (180, 640), all before conversion to
// global coordinates.
void WinGetReward::CalFlyStartPos(int addMoney, int addWXCoin, gui::Vector2& moneyStartPos,
                                  gui::Vector2& goldStartPos) const {
    gui::GComponent* root = View();
    // Without a view there is nothing to convert with, so points pass through unchanged.
    auto global = [root](gui::Vector2 p) { return root ? root->LocalToGlobal(p) : p; };
    const gui::Vector2 centre = root ? gui::Vector2(root->width() / 2, root->height() / 2) : gui::Vector2();
    if (addWXCoin <= 0 && addMoney > 0) {
        moneyStartPos = global(centre);
        goldStartPos = global({0, 0});
    } else if (addMoney <= 0) {
        moneyStartPos = global({0, 0});
        goldStartPos = global(centre);
    } else {
        moneyStartPos = global(centre + gui::Vector2(kSideOffset, 0));
        goldStartPos = global(centre - gui::Vector2(kSideOffset, 0));
    }
}

void WinGetReward::OnClickGet() {
    if (std::shared_ptr<ShowGetRewardData> data = RecordArg<ShowGetRewardData>(Data())) {
        if (gui::GComponent* root = View()) root->SetTouchable(false);
        auto remote = GameMgr::Instance()->RemoteData();
        auto fly = std::make_shared<ShowFlyRewardData>();
        fly->AddMoney = static_cast<float>(data->AddMoney);
        fly->AddWXCoin = static_cast<float>(data->AddWXCoin);
        // The targets are the balances held at the moment of the claim, without adding this
        // reward's amounts to them.
        fly->TargetMoney = static_cast<float>(remote->curMoney);
        fly->TargetWXCoin = static_cast<float>(remote->curWxCoin);
        gui::Vector2 moneyStart;
        gui::Vector2 goldStart;
        CalFlyStartPos(data->AddMoney, data->AddWXCoin, moneyStart, goldStart);
        fly->MoneyStartGlobalPos = moneyStart;
        fly->GoldStartGlobalPos = goldStart;
        // The callback travels with the flight record, so this window does not run it when a
        // flight is shown.
        fly->Callback = data->Callback;
        if (auto* uiManager = fw::App::Module<fw::IUIManager>()) {
            uiManager->Show<WinFlyReward>(fly, -1, fw::UILayer::Top);
        } else {
            // Nothing can fly: the reward's callback still runs.
            fly->Callback.Invoke();
        }
    }
    // Reached with or without a record, so a window lacking data can still be closed. It also
    // undoes the touch lock set above, leaving the view usable for the next opening.
    OnFlyCallback();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "红包获得弹窗-开心收下");
}

void WinGetReward::OnFlyCallback() {
    if (gui::GComponent* root = View()) root->SetTouchable(true);
    Close();
}

// The open test keeps a late call from claiming again once the window is closed.
void WinGetReward::AutoClose() {
    if (IsOpen()) OnClickGet();
}

void WinGetReward::OnClose() {
    BasePaneWindow::OnClose();
    DestroyShine();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "红包获得弹窗-关闭");
    if (waiting.empty()) return;
    // One record is taken per close, and it leaves the queue before Show, so any SetData call that
    // follows finds the queue without it. When there is no UI manager its callback runs directly,
    // as in OnClickGet.
    std::shared_ptr<ShowGetRewardData> next = waiting.front();
    waiting.pop_front();
    if (auto* uiManager = fw::App::Module<fw::IUIManager>()) {
        uiManager->Show<WinGetReward>(next);
    } else {
        next->Callback.Invoke();
    }
}

}  // namespace game
