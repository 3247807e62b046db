/*
 * Drives the sign-in window and its rule window. Opening shows the drawn page at once, then
 * requests the server page; its reply picks the page and renders the seven day items from the
 * lists in SignInMediator. Tapping the drawable day or the sign button goes through OnHandleSign
 * to the mediator, and OnSigned either closes the window and shows the cash-out success or shows a
 * notice with the error code. The UPDATE_SIGNIN event repeats the page request while the window
 * listens.
 */
#include "rewards/signin/WinSignIn.h"

#include <cmath>
#include <memory>
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/ui/IUIManager.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GList.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/Transition.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/cash/CashRecord.h"
#include "rewards/cash/CashWindowData.h"
#include "rewards/cash/WinCashMainRecord.h"
#include "rewards/signin/SignInMediator.h"
#include "shell/data/GameLocalData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/ClickBinding.h"
#include "views/A_Common/vw_ComTipComp.h"
#include "views/SignIn/vw_CashSignBtn1.h"
#include "views/SignIn/vw_CashSignItem.h"
#include "views/SignIn/vw_CashSignTip.h"
#include "views/SignIn/vw_SignContent.h"
#include "views/SignIn/vw_SignRuleContent.h"
#include "views/SignIn/vw_winSignIn.h"
#include "views/SignIn/vw_winSignRule.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

// Pages of the content's state controller, picked in RequestHomeData.
constexpr int kPageDraw = 0;
constexpr int kPageDrawn = 1;
// Day item pages.
constexpr int kItemDrawn = 0;
constexpr int kItemDrawable = 1;
constexpr int kItemLater = 2;

// Any index outside the list reads as 0. For an amount that shows 0; for a state it means the
// drawable page, so a history of five entries shows day 6 as drawable.
int At(const std::vector<int>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

ui::vw_SignContent* WinSignIn::Content() const { return view ? view->content : nullptr; }

// Dividing by 100.0 rather than 100 keeps the fraction; integer division would turn 250 into 2.
std::string WinSignIn::CashText(int cents) { return lang::Format("{0:0.##}", cents / 100.0); }

void WinSignIn::OnInitialize() {
    view = Component<ui::vw_winSignIn>();
    if (!Content() || !Content()->list) {
        fw::LogUtil::LogError("WinSignIn::OnInitialize->没有winSignIn视图");
        return;
    }
    // The renderer must be in place before RequestHomeData sets the item count, since that is what
    // makes the list render its days.
    Content()->list->itemRenderer = gui::ListItemRenderer(this, &WinSignIn::RenderListItem);
}

// The already-signed button shares the close handler. Every binding here has its counterpart in
// RemoveEvent with false as the last argument, and a new one needs the same.
void WinSignIn::AddEvent() {
    if (ui::vw_SignContent* c = Content()) {
        ListenClick(c->btn_close, gui::EventCallback0(this, &WinSignIn::OnClickClose), true);
        ListenClick(c->btn_haveSign, gui::EventCallback0(this, &WinSignIn::OnClickClose), true);
        ListenClick(c->btn_sign, gui::EventCallback0(this, &WinSignIn::OnClickSign), true);
        ListenClick(c->btnExplain, gui::EventCallback0(this, &WinSignIn::OnClickExplain), true);
        ListenClick(c->btn_info, gui::EventCallback0(this, &WinSignIn::OnClickCashList), true);
    }
    if (view) ListenClick(view->tip, gui::EventCallback0(this, &WinSignIn::OnclickTip), true);
    if (auto* events = fw::App::Module<fw::IEventManager>())
        events->Subscribe(fw::UPDATE_SIGNIN, fw::EventDelegate(this, &WinSignIn::UpdateByServer));
}

void WinSignIn::RemoveEvent() {
    if (ui::vw_SignContent* c = Content()) {
        ListenClick(c->btn_close, gui::EventCallback0(this, &WinSignIn::OnClickClose), false);
        ListenClick(c->btn_haveSign, gui::EventCallback0(this, &WinSignIn::OnClickClose), false);
        ListenClick(c->btn_sign, gui::EventCallback0(this, &WinSignIn::OnClickSign), false);
        ListenClick(c->btnExplain, gui::EventCallback0(this, &WinSignIn::OnClickExplain), false);
        ListenClick(c->btn_info, gui::EventCallback0(this, &WinSignIn::OnClickCashList), false);
    }
    if (view) ListenClick(view->tip, gui::EventCallback0(this, &WinSignIn::OnclickTip), false);
    if (auto* events = fw::App::Module<fw::IEventManager>())
        events->Unsubscribe(fw::UPDATE_SIGNIN, fw::EventDelegate(this, &WinSignIn::UpdateByServer));
}

void WinSignIn::OnShow() {
    BasePaneWindow::OnShow();
    std::shared_ptr<GameLocalData> local = GameMgr::Instance()->Data();
    // Read before the flag is set at the end of this method; afterwards this opening could no
    // longer be told from a later one.
    firstOpeningToday = !local->TodaySignShowed;
    // Puts up a page without a draw offer until the reply arrives, so the player does not act on a
    // state not yet confirmed.
    SetDefaultData();
    RequestHomeData();
    if (auto* audio = fw::App::Module<fw::IAudioManager>()) audio->PlaySound("fruit_fall_1.ogg");
    ReportUtil2::Report(Report::EventName, Report::title_cy, "支付宝签到弹窗");
    // From here on CheckCanSign answers false while the flag stays set, so other offers of the
    // window stop for the day.
    local->TodaySignShowed = true;
}

void WinSignIn::SetDefaultData() {
    if (ui::vw_SignContent* c = Content(); c && c->state) c->state->SetSelectedIndex(kPageDrawn);
}

void WinSignIn::RequestHomeData() {
    SignInMediator::Instance()->RequestSignInHomeData(
        SignInMediator::HomeCallback([this](bool, std::shared_ptr<SignHomePageReceiveData>) {
            ui::vw_SignContent* c = Content();
            if (!c) return;
            SignInMediator* signIn = SignInMediator::Instance();
            // On the day's first opening the flag from OnShow may already make CheckCanSign false
            // when the reply comes, so the remembered firstOpeningToday lets CanDrawNow decide
            // alone. On a second opening the same drawable day leads to the drawn page.
            const bool drawPage = signIn->CheckCanSign() || (firstOpeningToday && signIn->CanDrawNow());
            if (c->state) c->state->SetSelectedIndex(drawPage ? kPageDraw : kPageDrawn);
            // The list covers indexes 0 to 5. The seventh day lies outside it and is rendered by
            // hand with index 6, which gives the label for day 7.
            if (c->list) c->list->SetNumItems(kListDays);
            RenderListItem(kSeventhDay, c->sevenDayComp);
        }));
}

void WinSignIn::UpdateByServer() { RequestHomeData(); }

void WinSignIn::UpdateData() { RequestHomeData(); }

void WinSignIn::RenderListItem(int index, gui::GObject* object) {
    // The cast also filters a null or foreign object, so a missing seventh-day item is simply not
    // rendered.
    auto* item = object ? object->As<ui::vw_CashSignItem>() : nullptr;
    if (!item) return;
    SignInMediator* signIn = SignInMediator::Instance();
    const int amount = At(signIn->ShowList, index);
    const int state = At(signIn->DrawHistroy, index);
    if (item->TextDay) item->TextDay->SetText(lang::Format("第{0}天", index + 1));
    if (item->TextCash) item->TextCash->SetText(CashText(amount));
    // The server's states and the controller's pages run in opposite order: -1 becomes page 2, 0
    // becomes page 1, and 1 or more becomes page 0.
    const int page = state < 0 ? kItemLater : (state == 0 ? kItemDrawable : kItemDrawn);
    if (item->state) item->state->SetSelectedIndex(page);
    // One handler per item view, whatever day it shows now; a drawn day has none.
    item->onClick().Clear();
    // A later day stays clickable so that a tap can bring up the tip.
    if (page == kItemDrawable || page == kItemLater)
        item->onClick().Set(gui::EventCallback0([this, item] { OnClickCashSignItem(item); }));
}

void WinSignIn::OnClickCashSignItem(ui::vw_CashSignItem* item) {
    // The page is read at the time of the tap, not captured at rendering, so the action matches
    // what the item shows now. A missing item or controller gives -1 and ends at the tip.
    const int page = item && item->state ? item->state->selectedIndex() : -1;
    if (page == kItemDrawable) {
        OnHandleSign();
        return;
    }
    if (!view || !view->tip) return;
    view->tip->SetVisible(true);
    if (view->tip->show) view->tip->show->Play();
}

// The tip closes when it is tapped itself; OnClickCashSignItem makes it visible again and replays
// its transition.
void WinSignIn::OnclickTip() {
    if (view && view->tip) view->tip->SetVisible(false);
}

// Same draw as tapping the day item, but this path also reports the button click.
void WinSignIn::OnClickSign() {
    OnHandleSign();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "支付宝签到弹窗-提现到支付宝");
}

void WinSignIn::OnClickClose() { Close(); }

void WinSignIn::OnClickExplain() {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinSignRule>();
    ReportUtil2::Report(Report::EventName, Report::title_cy, "支付宝签到规则说明弹窗");
}

void WinSignIn::OnClickCashList() {
    auto data = std::make_shared<ShowCashMainRecordData>();
    data->cashRecordType = CashRecordType::SignCash;
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinCashMainRecord>(data);
    ReportUtil2::Report(Report::EventName, Report::title_cy, "支付宝签到提现记录弹窗");
}

// No day is passed along; the tapped item merely decides whether a draw is asked for.
void WinSignIn::OnHandleSign() { SignInMediator::Instance()->Sign(SignInMediator::SignCallback(this, &WinSignIn::OnSigned)); }

void WinSignIn::OnSigned(bool ok, std::shared_ptr<SignDrawByDayReceiveData> reply) {
    if (ok && reply) {
        // After Close the method uses the reply alone, which its shared pointer keeps alive, and
        // none of the window's own state.
        Close();
        CashMediator::Instance()->ShowCashOutSuccess(reply->money, CashRecordType::SignCash, true, false, 0, true);
        return;
    }
    // The day stays drawable and the window open; the player hears why nothing came.
    const int code = reply ? reply->error : 0;
    NoticeMgr::Instance()->Show("提现失败,错误码(" + std::to_string(code) + ")", 2.5f, 30);
}

void WinSignRule::OnInitialize() { view = Component<ui::vw_winSignRule>(); }

namespace {

// The rule window keeps its view as a plain GComponent, so the concrete type is recovered here. A
// null view, another type or missing content gives null, and then no button is bound or unbound.
ui::vw_ComTipComp* TipOf(gui::GComponent* view) {
    auto* rule = view ? dynamic_cast<ui::vw_winSignRule*>(view) : nullptr;
    return rule && rule->content ? rule->content->tipComp : nullptr;
}

}  // namespace

void WinSignRule::AddEvent() {
    if (ui::vw_ComTipComp* tip = TipOf(view)) {
        ListenClick(tip->btn_iknow, gui::EventCallback0(this, &WinSignRule::OnClickClose), true);
        ListenClick(tip->btn_close, gui::EventCallback0(this, &WinSignRule::OnClickClose), true);
    }
}

// Goes through TipOf again and releases the same two buttons that AddEvent bound.
void WinSignRule::RemoveEvent() {
    if (ui::vw_ComTipComp* tip = TipOf(view)) {
        ListenClick(tip->btn_iknow, gui::EventCallback0(this, &WinSignRule::OnClickClose), false);
        ListenClick(tip->btn_close, gui::EventCallback0(this, &WinSignRule::OnClickClose), false);
    }
}

void WinSignRule::OnClickClose() { Close(); }

}  // namespace game
