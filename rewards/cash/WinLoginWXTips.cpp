/*
 * Runs a login prompt whose login button is gated by a tick box. The tick is not kept in a field:
 * it is the page of the controller txtBtn->c1, 0 for unticked, and updateWXBtnState derives the
 * button's touchable state from it. OnShow and OnClickTxtBtn set that page and must call
 * updateWXBtnState afterwards, or the button would still follow the old tick. A login tap invokes
 * the callback from the window's argument and does not itself close the window.
 */
#include "rewards/cash/WinLoginWXTips.h"

#include <memory>

#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "rewards/ad/ADManager.h"
#include "rewards/cash/CashWindowData.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/GameScene/vw_WXLoginText.h"
#include "views/GameScene/vw_WinLoginWXTips.h"
#include "views/GameScene/vw_WinLoginWXTipsContent.h"

namespace game {

void WinLoginWXTips::OnInitialize() { view = Component<ui::vw_WinLoginWXTips>(); }

void WinLoginWXTips::AddEvent() {
    ui::vw_WinLoginWXTipsContent* c = view ? view->Content : nullptr;
    if (!c) return;
    if (c->btn_close) c->btn_close->onClick().Add(gui::EventCallback0(this, &WinLoginWXTips::OnCloseClick));
    if (c->wxLogin) c->wxLogin->onClick().Add(gui::EventCallback0(this, &WinLoginWXTips::OnClickBindWX));
    if (c->txtBtn) c->txtBtn->onClick().Add(gui::EventCallback0(this, &WinLoginWXTips::OnClickTxtBtn));
    if (c->bnt_yonghuxieyi) c->bnt_yonghuxieyi->onClick().Add(gui::EventCallback0(this, &WinLoginWXTips::OnClickYHXY));
    if (c->bnt_yinsixieyi) c->bnt_yinsixieyi->onClick().Add(gui::EventCallback0(this, &WinLoginWXTips::OnClickYSXY));
}

// Each Remove names the same object and member function as its Add in AddEvent; a handler added
// there needs its counterpart here, or it would stay attached.
void WinLoginWXTips::RemoveEvent() {
    ui::vw_WinLoginWXTipsContent* c = view ? view->Content : nullptr;
    if (!c) return;
    if (c->btn_close) c->btn_close->onClick().Remove(gui::EventCallback0(this, &WinLoginWXTips::OnCloseClick));
    if (c->wxLogin) c->wxLogin->onClick().Remove(gui::EventCallback0(this, &WinLoginWXTips::OnClickBindWX));
    if (c->txtBtn) c->txtBtn->onClick().Remove(gui::EventCallback0(this, &WinLoginWXTips::OnClickTxtBtn));
    if (c->bnt_yonghuxieyi)
        c->bnt_yonghuxieyi->onClick().Remove(gui::EventCallback0(this, &WinLoginWXTips::OnClickYHXY));
    if (c->bnt_yinsixieyi)
        c->bnt_yinsixieyi->onClick().Remove(gui::EventCallback0(this, &WinLoginWXTips::OnClickYSXY));
}

void WinLoginWXTips::OnShow() {
    BasePaneWindow::OnShow();
    ADManager::CloseExpress();
    ui::vw_WinLoginWXTipsContent* c = view ? view->Content : nullptr;
    if (c && c->txtBtn && c->txtBtn->c1) c->txtBtn->c1->SetSelectedIndex(0);
    updateWXBtnState();
}

void WinLoginWXTips::updateWXBtnState() {
    ui::vw_WinLoginWXTipsContent* c = view ? view->Content : nullptr;
    if (!c || !c->wxLogin) return;
    // A missing box or controller counts as unticked, so the login button then stays off.
    const bool ticked = c->txtBtn && c->txtBtn->c1 && c->txtBtn->c1->selectedIndex() != 0;
    // A disabled button takes no taps.
    c->wxLogin->SetTouchable(ticked);
}

void WinLoginWXTips::OnClickTxtBtn() {
    ui::vw_WinLoginWXTipsContent* c = view ? view->Content : nullptr;
    // Flips between pages 0 and 1; a page other than 0 goes back to 0.
    if (c && c->txtBtn && c->txtBtn->c1) c->txtBtn->c1->SetSelectedIndex(c->txtBtn->c1->selectedIndex() == 0 ? 1 : 0);
    updateWXBtnState();
}

void WinLoginWXTips::OnClickBindWX() {
    // An argument that yields no WinLoginWXTipsData makes the tap do nothing.
    if (std::shared_ptr<WinLoginWXTipsData> data = RecordArg<WinLoginWXTipsData>(Data())) data->callBack.Invoke();
}

void WinLoginWXTips::OnClickYHXY() {
    if (IPlatformBridge* bridge = PL::PlatformBridge()) bridge->OpenAgreement("1");
}

void WinLoginWXTips::OnClickYSXY() {
    if (IPlatformBridge* bridge = PL::PlatformBridge()) bridge->OpenAgreement("2");
}

}  // namespace game
