/*
 * Drives the withdrawal page from two sources: GameRemoteData for the level and the sums,
 * CashMediator for the level table and the withdrawal itself. OnShow paints from the values
 * already held while a mediator request is out, and that request's callback only decides whether
 * the finger hint appears. Later money changes arrive through the MoneyChanged event, which
 * repaints the two sums alone. Closing runs the opener's callback and then sends one request,
 * whose answer may open WinAppleRed after this page is gone.
 */
#include "rewards/cash/WinCashMain.h"

#include <memory>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/net/INetManager.h"
#include "framework/ui/IUIManager.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GList.h"
#include "platform/gui/GTextField.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/cash/CashWindowData.h"
#include "rewards/cash/WinCashDrawRule.h"
#include "rewards/cash/WinCashMainNotice.h"
#include "rewards/cash/WinCashMainRecord.h"
#include "rewards/redbag/WinAppleRed.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_BtnComCashRecord.h"
#include "views/A_Common/vw_BtnComRule.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/A_Common/vw_ButtonIconTemplate.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/A_Common/vw_fingerCommon.h"
#include "views/CashMain/vw_BtnDrawAllInCashMain.h"
#include "views/CashMain/vw_CashMainItem.h"
#include "views/CashMain/vw_winCashMain.h"
#include "views/CashMain/vw_winCashMainContent.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

// Level above which the withdraw button takes its bright page.
constexpr int kBrightButtonLevel = 14;

// Gives a value-initialised entry (0 for a number) when index falls outside the table, so several
// tables can be read with one row index even if their lengths differ.
template <class T>
T At(const std::vector<T>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : T{};
}

void OpenAppleRed(int redCoin) {
    auto data = std::make_shared<WinAppleRedData>();
    data->state = 1;
    data->redCoin = redCoin;
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinAppleRed>(data);
}

}  // namespace

void WinCashMain::OnInitialize() {
    view = Component<ui::vw_winCashMain>();
    // The list gets its renderer once, here, before RefreshUI sets a row count that needs it to
    // fill the rows.
    if (view && view->content && view->content->list) {
        view->content->list->SetVirtual();
        view->content->list->itemRenderer = gui::ListItemRenderer(this, &WinCashMain::OnItemRenderer);
    }
}

// Without content nothing is wired, the MoneyChanged subscription included. RemoveEvent returns at
// the same check, so the two stay in step; a handler added here needs its counterpart there.
void WinCashMain::AddEvent() {
    ui::vw_winCashMainContent* c = view ? view->content : nullptr;
    if (!c) return;
    if (c->btn_info) c->btn_info->onClick().Add(gui::EventCallback0(this, &WinCashMain::OnInfoCLick));
    if (c->btnExplain) c->btnExplain->onClick().Add(gui::EventCallback0(this, &WinCashMain::OnExplainClick));
    if (c->btnNotice) c->btnNotice->onClick().Add(gui::EventCallback0(this, &WinCashMain::OnNoticeClick));
    if (c->btn_back) c->btn_back->onClick().Add(gui::EventCallback0(this, &WinCashMain::OnClickBack));
    if (c->btnDrawAll1) c->btnDrawAll1->onClick().Add(gui::EventCallback0(this, &WinCashMain::OnDraw));
    if (c->btnToUp) c->btnToUp->onClick().Add(gui::EventCallback0(this, &WinCashMain::OnBtnToUp));
    if (auto* events = fw::App::Module<fw::IEventManager>())
        events->Subscribe(fw::MoneyChanged, fw::EventDelegate(this, &WinCashMain::UpdateCashMain));
}

void WinCashMain::RemoveEvent() {
    ui::vw_winCashMainContent* c = view ? view->content : nullptr;
    if (!c) return;
    if (c->btn_info) c->btn_info->onClick().Remove(gui::EventCallback0(this, &WinCashMain::OnInfoCLick));
    if (c->btnExplain) c->btnExplain->onClick().Remove(gui::EventCallback0(this, &WinCashMain::OnExplainClick));
    if (c->btnNotice) c->btnNotice->onClick().Remove(gui::EventCallback0(this, &WinCashMain::OnNoticeClick));
    if (c->btn_back) c->btn_back->onClick().Remove(gui::EventCallback0(this, &WinCashMain::OnClickBack));
    if (c->btnDrawAll1) c->btnDrawAll1->onClick().Remove(gui::EventCallback0(this, &WinCashMain::OnDraw));
    if (c->btnToUp) c->btnToUp->onClick().Remove(gui::EventCallback0(this, &WinCashMain::OnBtnToUp));
    if (auto* events = fw::App::Module<fw::IEventManager>())
        events->Unsubscribe(fw::MoneyChanged, fw::EventDelegate(this, &WinCashMain::UpdateCashMain));
}

void WinCashMain::OnShow() {
    BasePaneWindow::OnShow();
    ui::vw_winCashMainContent* c = view ? view->content : nullptr;
    // Hidden before the request goes out, so that a finger left from an earlier showing disappears
    // and a callback that ran at once would not be undone.
    if (c && c->finger) c->finger->SetVisible(false);
    // The comparison is strict: level 14 still takes page 0, level 15 takes page 1.
    if (c && c->btnDrawAll1 && c->btnDrawAll1->state)
        c->btnDrawAll1->state->SetSelectedIndex(GameMgr::Instance()->RemoteData()->Level() > kBrightButtonLevel ? 1
                                                                                                            : 0);
    // The answer may come after the page is destroyed, so the callback holds a weak reference and
    // looks up the content again instead of capturing c.
    const lang::Weak<WinCashMain> self(this);
    CashMediator::Instance()->RequestMainCashInfo(lang::Action([self] {
        WinCashMain* win = self.Get();
        ui::vw_winCashMainContent* content = win && win->view ? win->view->content : nullptr;
        if (content && content->finger && CashMediator::Instance()->CanCash()) content->finger->SetVisible(true);
    }));
    RefreshUI();
    if (c && c->btnDrawAll1 && c->btnDrawAll1->lightEffect)
        AddButtonLight(c->btnDrawAll1->lightEffect->effectContent);
    ReportUtil2::Report(Report::EventName, Report::title_cy, "全部提现弹窗");
}

// Fetches the current row index before setting the row count, because OnItemRenderer compares each
// row with it; the other order could mark the row of an earlier showing.
void WinCashMain::RefreshUI() {
    curLevelConfigIndex = CashMediator::Instance()->GetCurConfigIndex();
    ui::vw_winCashMainContent* c = view ? view->content : nullptr;
    if (!c) return;
    if (c->list) c->list->SetNumItems(CashMediator::RowCount());
    if (c->TextLevel) c->TextLevel->SetText(lang::Format("{0}关", GameMgr::Instance()->RemoteData()->Level()));
    if (c->TextRate) c->TextRate->SetText(lang::Format("{0:0.##}%", At(CashMediator::CashRatioConfig, curLevelConfigIndex)));
    UpdateCashMain();
}

// Runs both from RefreshUI and as the MoneyChanged handler, so it must cope with missing content.
// The sums are held in cents, and the pattern drops trailing zeros: 1250 reads 12.5元 and 1200
// reads 12元.
void WinCashMain::UpdateCashMain() {
    ui::vw_winCashMainContent* c = view ? view->content : nullptr;
    if (!c) return;
    auto remote = GameMgr::Instance()->RemoteData();
    if (c->t_money) c->t_money->SetText(lang::Format("{0:0.##}元", static_cast<float>(remote->Money()) / 100.0f));
    if (c->t_drawMoney)
        c->t_drawMoney->SetText(lang::Format("￥{0:0.##}元", static_cast<float>(remote->DrawMoney()) / 100.0f));
}

// A table entry closes the range of the row before it, so a row starts one level higher than its
// own entry, except that a start of 1 or less is shown as it is. With entries 1, 12, 30, row 0
// reads 1-12关, row 1 reads 13-30关, and row 2, having no next entry, reads 31关. A next entry of 0
// or less counts as none.
std::string WinCashMain::LevelText(int index, int current) {
    const std::vector<int>& L = CashMediator::LevelConfig;
    const int start = At(L, index);
    std::string range;
    if (index + 1 < static_cast<int>(L.size()) && L[static_cast<std::size_t>(index) + 1] > 0)
        range = lang::Format("{0}-{1}关", start <= 1 ? start : start + 1, L[static_cast<std::size_t>(index) + 1]);
    else
        range = lang::Format("{0}关", start + 1);
    // Rows past the current one carry the estimated days, while rows already behind it fall
    // through without a suffix.
    if (index == current) return range + "（当前）";
    if (index > current) return range + lang::Format("（预计{0}天）", At(CashMediator::DayConfig, index));
    return range;
}

void WinCashMain::OnItemRenderer(int index, gui::GObject* item) {
    auto* row = item ? item->As<ui::vw_CashMainItem>() : nullptr;
    if (!row || index < 0 || index >= CashMediator::RowCount()) return;
    // Each field is set again on every call, so a row object handed over for another index keeps
    // nothing of its former row.
    if (row->c1) row->c1->SetSelectedIndex(index == curLevelConfigIndex ? 1 : 0);
    if (row->t_Level) row->t_Level->SetText(LevelText(index, curLevelConfigIndex));
    if (row->t_Ratio) row->t_Ratio->SetText(lang::Format("{0:0.##}%", At(CashMediator::CashRatioConfig, index)));
}

// The record window picks its list by this argument; without one it would show no rows.
void WinCashMain::OnInfoCLick() {
    auto data = std::make_shared<ShowCashMainRecordData>();
    data->cashRecordType = CashRecordType::MainCash;
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinCashMainRecord>(data);
    ReportUtil2::Report(Report::EventName, Report::button_cy, "全部提现弹窗-提现记录");
}

void WinCashMain::OnExplainClick() {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinCashDrawRule>();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "全部提现弹窗-提现须知");
}

void WinCashMain::OnNoticeClick() {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinCashMainNotice>();
}

// Passes the press on without a check here; CanCash gates only the finger hint, not the button.
void WinCashMain::OnDraw() {
    CashMediator::Instance()->DrawWxHandle();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "全部提现弹窗-全部提现");
}

void WinCashMain::OnBtnToUp() {
    Close();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "全部提现弹窗-去过关");
}

void WinCashMain::OnClickBack() { Close(); }

void WinCashMain::OnClose() {
    // Taken before the base close, so this reference keeps the record alive until its callback has
    // run, whatever the base does with the window's argument.
    std::shared_ptr<ShowCashMainData> data = RecordArg<ShowCashMainData>(Data());
    BasePaneWindow::OnClose();
    ui::vw_winCashMainContent* c = view ? view->content : nullptr;
    if (c && c->btnDrawAll1 && c->btnDrawAll1->lightEffect)
        RemoveButtonLight(c->btnDrawAll1->lightEffect->effectContent);
    if (data) data->callBack.Invoke();
    auto* net = fw::App::Module<fw::INetManager>();
    // The opener's callback has already run by now, so a missing network module costs only the
    // query below.
    if (!net) return;
    // Handled even after the window has gone.
    net->SendObjectReceiveAsync<AppleCashCacheReceive>(
        MessageType::getCashApple, nullptr,
        lang::Delegate<void(fw::NetResult<AppleCashCacheReceive>)>([](fw::NetResult<AppleCashCacheReceive> r) {
            // Needs status 200, a body, error 0 and a positive amount; any other answer is dropped
            // silently. The lambda captures nothing, which is why it does not depend on the
            // window.
            if (r.Status == 200 && r.Data && r.Data->error == 0 && r.Data->redCoin > 0) OpenAppleRed(r.Data->redCoin);
        }));
}

}  // namespace game
