/*
 * Lists the withdrawal records of one type, newest first, above figures taken from GameRemoteData.
 * OnShow copies the list chosen by the window's argument into dataList, sorts it and sets the row
 * count; RenderList then fills rows from that copy. The content is a snapshot, so records added
 * while the window is open appear at the next showing.
 */
#include "rewards/cash/WinCashMainRecord.h"

#include <algorithm>
#include <memory>

#include "lang/Clock.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GList.h"
#include "platform/gui/GTextField.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/cash/CashWindowData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/windows/RecordArg.h"
#include "shell/util/TimeUtil.h"
#include "views/A_Common/vw_BtnClose_White.h"
#include "views/CashMain/vw_CashMainRecordItem.h"
#include "views/CashMain/vw_cashMainRecord.h"
#include "views/CashMain/vw_winCashMainRecord.h"

namespace game {

namespace {
using Report = ReportDefine2::CORE_EVENTS_CY;
}

// Only 1 selects the Alipay bonus title; every other value, the default 0 included, gives the
// ordinary one.
std::string WinCashMainRecord::TitleOf(const CashLogVO& record) {
    return record.titleType == 1 ? "支付宝提现额外奖励" : "每轮提现";
}

// Each part goes through Padding, which keeps the columns aligned: five past nine reads 09:05:00.
std::string WinCashMainRecord::TimeOfDay(std::int64_t epochMs) {
    const lang::DateTime d = TimeUtil::TickToDate(epochMs);
    return TimeUtil::Padding(d.hour) + ":" + TimeUtil::Padding(d.minute) + ":" + TimeUtil::Padding(d.second);
}

void WinCashMainRecord::OnInitialize() {
    view = Component<ui::vw_winCashMainRecord>();
    if (view && view->record && view->record->recordList) {
        view->record->recordList->SetVirtual();
        view->record->recordList->itemRenderer = gui::ListItemRenderer(this, &WinCashMainRecord::RenderList);
    }
}

void WinCashMainRecord::AddEvent() {
    if (view && view->record && view->record->btn_back)
        view->record->btn_back->onClick().Add(gui::EventCallback0(this, &WinCashMainRecord::OnClickclose));
}

void WinCashMainRecord::RemoveEvent() {
    if (view && view->record && view->record->btn_back)
        view->record->btn_back->onClick().Remove(gui::EventCallback0(this, &WinCashMainRecord::OnClickclose));
}

void WinCashMainRecord::OnShow() {
    BasePaneWindow::OnShow();
    std::shared_ptr<CashRecordMap> records = CashMediator::Records();
    // Emptied first, so a showing without an argument, without records or with a type that has no
    // list shows no rows instead of the previous ones.
    dataList.clear();
    if (std::shared_ptr<ShowCashMainRecordData> arg = RecordArg<ShowCashMainRecordData>(Data()); arg && records) {
        auto list = records->find(static_cast<int>(arg->cashRecordType));
        // A copy, because the sort below must not disturb the stored list, which is kept oldest
        // first.
        if (list != records->end()) dataList = list->second;
    }
    // Descending by time; the stable sort leaves records with equal times in their stored order.
    std::stable_sort(dataList.begin(), dataList.end(),
                     [](const CashLogVO& a, const CashLogVO& b) { return a.time > b.time; });
    auto remote = GameMgr::Instance()->RemoteData();
    if (view && view->record) {
        auto* r = view->record;
        // Must come after dataList is final, since RenderList reads it by index and ignores an
        // index beyond its end.
        if (r->recordList) r->recordList->SetNumItems(static_cast<int>(dataList.size()));
        // Cents are divided as a double and shown with two decimals, so 1234 reads 12.34元. The
        // three figures below are printed without that division.
        if (r->tfTotal) r->tfTotal->SetText(lang::Format("{0:f2}元", remote->DrawSum / 100.0));
        if (r->tfRoi) r->tfRoi->SetText(lang::Format("{0:f2}", remote->roi));
        if (r->tfRoi2) r->tfRoi2->SetText(lang::Format("{0:f2}", remote->videoRevenue));
        if (r->tfRoi3) r->tfRoi3->SetText(lang::Format("{0:f2}", remote->userNearestEcpm20));
    }
    ReportUtil2::Report(Report::EventName, Report::title_cy, "提现记录弹窗");
}

void WinCashMainRecord::RenderList(int index, gui::GObject* item) {
    auto* row = item ? item->As<ui::vw_CashMainRecordItem>() : nullptr;
    if (!row || index < 0 || index >= static_cast<int>(dataList.size())) return;
    const CashLogVO& r = dataList[static_cast<std::size_t>(index)];
    if (row->money) row->money->SetText(lang::Format("{0:f2}元", r.money / 100.0));
    if (row->timeYear) row->timeYear->SetText(TimeUtil::GetYYMMDD(r.time, "-"));
    if (row->time) row->time->SetText(TimeOfDay(r.time));
    // Any type other than 0 takes the second page, so a new payment type would look like Alipay
    // until this line tells them apart.
    if (row->state) row->state->SetSelectedIndex(r.type != 0 ? 1 : 0);
    // The pages run opposite to the flag: a pending record selects page 0 and a settled one page
    // 1.
    if (row->hasCashState) row->hasCashState->SetSelectedIndex(IsPending(r) ? 0 : 1);
    if (row->TextTitle) row->TextTitle->SetText(TitleOf(r));
}

void WinCashMainRecord::OnClickclose() {
    Close();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "返回");
}

}  // namespace game
