/*
 * Shows a cash amount in yuan and reports back through a callback when the window goes away.
 * OnShow writes the amount from the GetVirtualRewardData record into the main text and the tip,
 * the three buttons all lead to Close, and OnClose runs the callback with the view's centre.
 * Nothing here changes a balance or starts a flight.
 */
#include "rewards/reward/WinGetVirtualReward.h"

#include "lang/Format.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GTextField.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_tipCashSuccess.h"
#include "views/CashSuccess/vw_BtnClose_draw.h"
#include "views/CashSuccess/vw_winGetRewardOld.h"
#include "views/CashSuccess/vw_winGetRewardOldContent.h"

namespace game {

void WinGetVirtualReward::OnInitialize() { view = Component<ui::vw_winGetRewardOld>(); }

void WinGetVirtualReward::AddEvent() {
    ui::vw_winGetRewardOldContent* content = view ? view->tmp : nullptr;
    if (!content) return;
    gui::EventCallback0 close(this, &WinGetVirtualReward::OnClickClose);
    if (content->btn_Get) content->btn_Get->onClick().Add(close);
    if (content->btn_getBG) content->btn_getBG->onClick().Add(close);
    if (content->btn_close) content->btn_close->onClick().Add(close);
}

// Must mirror AddEvent button for button; the rebuilt delegate names the same object and method as
// the one added there.
void WinGetVirtualReward::RemoveEvent() {
    ui::vw_winGetRewardOldContent* content = view ? view->tmp : nullptr;
    if (!content) return;
    gui::EventCallback0 close(this, &WinGetVirtualReward::OnClickClose);
    if (content->btn_Get) content->btn_Get->onClick().Remove(close);
    if (content->btn_getBG) content->btn_getBG->onClick().Remove(close);
    if (content->btn_close) content->btn_close->onClick().Remove(close);
}

void WinGetVirtualReward::OnShow() {
    BasePaneWindow::OnShow();
    if (std::shared_ptr<GetVirtualRewardData> data = RecordArg<GetVirtualRewardData>(Data()); data && view) {
        // Cents to yuan in float: 1234 gives 12.34 in both texts, and 500 gives 5.
        const float yuan = static_cast<float>(data->AddMoney) / 100.0f;
        if (view->tmp && view->tmp->t_number)
            view->tmp->t_number->SetText(lang::Format("{0:0.##}[size=36] 元[/size]", yuan));
        if (view->tipComp && view->tipComp->t_cashDesc)
            view->tipComp->t_cashDesc->SetText(lang::Format("现金红包入账+{0:0.##}元", yuan));
    }
    if (IPlatformBridge* bridge = PL::PlatformBridge()) bridge->HideExpressAd(nullptr);
}

void WinGetVirtualReward::OnClickClose() { Close(); }

void WinGetVirtualReward::OnClose() {
    // The record is fetched before the base close, and this shared pointer keeps it alive, so the
    // callback does not depend on what the base does with Data().
    std::shared_ptr<GetVirtualRewardData> data = RecordArg<GetVirtualRewardData>(Data());
    BasePaneWindow::OnClose();
    // A view of 720 by 1280 yields (360, 640). The point is not converted to global coordinates,
    // and without a record or view the callback is not run.
    if (data && view) data->Callback.Invoke(gui::Vector2(view->width() / 2, view->height() / 2));
}

}  // namespace game
