/*
 * Builds a developer panel whose buttons trigger game actions directly, such as passing the level
 * or showing a reward. OnInitialize fetches the view and fills the list, AddEvent and RemoveEvent
 * attach and detach the close button, and OnShow refreshes the block count.
 */
#include "shell/debug/WinGM.h"

#include <memory>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "lang/Format.h"
#include "platform/gui/GList.h"
#include "platform/gui/GTextField.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/reward/WinGetVirtualReward.h"
#include "views/A_Common/vw_GMButton.h"
#include "views/A_Common/vw_winGM.h"

namespace game {

void WinGM::OnInitialize() {
    // Has to come before the AddGMButton calls, which add nothing while view is null.
    view = Component<ui::vw_winGM>();
    uiManager = fw::App::Module<fw::IUIManager>();
    AddGMButton("直接通关", [this] {
        GameMediator::Instance()->QuickPass();
        Close();
    });
    AddGMButton("微信假提现记录", [this] {
        // This and the next button differ in the amount, 30 or 40, and in the third argument,
        // false for WeChat and true for Alipay.
        CashMediator::Instance()->ShowCashOutSuccess(30, CashRecordType::MainCash, false, true, 0, true);
        Close();
    });
    AddGMButton("支付宝假提现记录", [this] {
        CashMediator::Instance()->ShowCashOutSuccess(40, CashRecordType::MainCash, true, true, 0, true);
        Close();
    });
    AddGMButton("WinGetVirtualReward", [this] {
        auto data = std::make_shared<GetVirtualRewardData>();
        data->AddMoney = 100;
        data->Callback = [](gui::Vector2) {};
        if (uiManager) uiManager->Show<WinGetVirtualReward>(data);
        Close();
    });
    AddGMButton("消除块红包", [] {});
}

void WinGM::AddGMButton(const std::string& title, lang::Action callback) {
    if (!view || !view->List) return;
    ui::vw_GMButton* button = ui::vw_GMButton::CreateInstance();
    if (!button) {
        fw::LogUtil::LogError("WinGM::AddGMButton->没有GMButton: " + title);
        return;
    }
    view->List->AddChild(button);
    button->SetTitle(title);
    // Set replaces the click handlers where Add would append one.
    button->onClick().Set(gui::EventCallback0(std::move(callback)));
}

void WinGM::AddEvent() {
    if (view && view->btn_close)
        view->btn_close->onClick().Add(gui::EventCallback0(this, &WinGM::OnClickClose));
}

void WinGM::RemoveEvent() {
    // The callback is built anew from the same object and method as in AddEvent; both must name
    // the same pair for the removal to match.
    if (view && view->btn_close)
        view->btn_close->onClick().Remove(gui::EventCallback0(this, &WinGM::OnClickClose));
}

void WinGM::OnShow() {
    BasePaneWindow::OnShow();
    // Read once per show, so the number stays as it was while the window is open.
    if (view && view->blockType)
        view->blockType->SetText(
            lang::Format("当前块种类: {0}", GameMediator::Instance()->GetBlockTypeNum()));
}

}  // namespace game
