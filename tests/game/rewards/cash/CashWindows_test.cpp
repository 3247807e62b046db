// The cash window's table and balances, the record window, and the notice window's fetch.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GList.h"
#include "platform/gui/GTextField.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/cash/CashWindowData.h"
#include "rewards/cash/WinCashMain.h"
#include "rewards/cash/WinCashMainNotice.h"
#include "rewards/cash/WinCashMainRecord.h"
#include "rewards/redbag/WinAppleRed.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/windows/RecordArg.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "views/A_Common/vw_fingerCommon.h"
#include "views/CashMain/vw_BtnDrawAllInCashMain.h"
#include "views/CashMain/vw_CashMainItem.h"
#include "views/CashMain/vw_CashMainNoticeTmp.h"
#include "views/CashMain/vw_CashMainRecordItem.h"
#include "views/CashMain/vw_NoticeContent.h"
#include "views/CashMain/vw_cashMainRecord.h"
#include "views/CashMain/vw_winCashMain.h"
#include "views/CashMain/vw_winCashMainContent.h"
#include "views/CashMain/vw_winCashMainNotice.h"
#include "views/CashMain/vw_winCashMainRecord.h"

namespace {

using game::CashMediator;
using game::CashRecordType;
using game::WinCashMain;

class CashWindows : public lobbytest::LobbyUiFixture {
protected:
    // The base constructor has run by now, so GameMgr must already hold its remote data there.
    // Tests change this object before a window opens to choose what it will show.
    CashWindows() { remote = game::GameMgr::Instance()->RemoteData(); }

    // Returns null when the window did not open or has no view, so callers assert on the result
    // before they touch it. Without an argument the window gets an empty std::any.
    game::ui::vw_winCashMainContent* OpenCash(std::any arg = {}) {
        manager->Show<WinCashMain>(std::move(arg));
        WinCashMain* win = OpenWindow<WinCashMain>();
        return win && win->View() ? win->View()->content : nullptr;
    }

    // The rows the list shows: level text and ratio text.
    static std::vector<std::string> Rows(game::ui::vw_winCashMainContent* c) {
        std::vector<std::string> rows;
        for (int i = 0; i < c->list->numChildren(); ++i) {
            // A child of another type is left out rather than dereferenced, so it shows up as a
            // difference in the compared rows instead of a crash.
            auto* row = c->list->GetChildAt(i)->As<game::ui::vw_CashMainItem>();
            if (!row) continue;
            // Gives one string per row, such as "13-45关 1.2%". The star is added when the row's
            // controller stands at page 1, which the cases expect on the current row alone.
            rows.push_back(row->t_Level->text() + " " + row->t_Ratio->text() +
                           (row->c1->selectedIndex() == 1 ? " *" : ""));
        }
        return rows;
    }

    std::shared_ptr<game::GameRemoteData> remote;
};

// A case sets the player's level and, if wanted, its own tables. An empty levels or ratios vector
// leaves that table as it is, so one table can be made longer than the other.
struct TableCase {
    const char* name;
    int level;
    std::vector<int> levels;  // empty: the built-in tables
    std::vector<float> ratios;
    std::vector<std::string> rows;
    const char* rate;  // TextRate
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class CashTable : public CashWindows, public testing::WithParamInterface<TableCase> {};

TEST_P(CashTable, RowsReachAsFarAsEveryTable) {
    const TableCase& c = GetParam();
    // The tables are static members of the mediator, not part of the window, and must be in place
    // before OpenCash builds the rows. Cases with empty vectors count on the built-in tables being
    // there.
    if (!c.levels.empty()) CashMediator::LevelConfig = c.levels;
    if (!c.ratios.empty()) CashMediator::CashRatioConfig = c.ratios;
    remote->SetLevel(c.level);
    game::ui::vw_winCashMainContent* content = OpenCash();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(Rows(content), c.rows);
    EXPECT_EQ(content->TextRate->text(), c.rate);
    EXPECT_EQ(content->TextLevel->text(), std::to_string(c.level) + "关");
    // The button changes state above level 14: level 1 expects page 0, and the cases at 30, 50,
    // 101 and 300 expect page 1.
    EXPECT_EQ(content->btnDrawAll1->state->selectedIndex(), c.level > 14 ? 1 : 0);
}

// The shortest table decides the number of rows: eight levels or eight ratios still give six. A
// row after the first starts one above its own level entry and ends at the next one, so {1, 20,
// 60} gives 1-20, 21-60 and an open 61. With 150 as a seventh entry the sixth row becomes 101-150,
// and level 300 still counts as in it. Only rows beyond the current one carry an estimate in days.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashTable,
    testing::Values(
        TableCase{"LevelOne", 1, {}, {}, {"1-12关（当前） 1% *", "13-45关（预计1天） 1.2%", "46-75关（预计1天） 2%",
                                           "76-91关（预计3天） 5%", "92-100关（预计5天） 10%", "101关（预计10天） 100%"},
                  "1%"},
        TableCase{"LevelFifty", 50, {}, {}, {"1-12关 1%", "13-45关 1.2%", "46-75关（当前） 2% *", "76-91关（预计3天） 5%",
                                              "92-100关（预计5天） 10%", "101关（预计10天） 100%"},
                  "2%"},
        TableCase{"LevelHundredAndOne", 101, {}, {}, {"1-12关 1%", "13-45关 1.2%", "46-75关 2%", "76-91关 5%",
                                                       "92-100关 10%", "101关（当前） 100% *"},
                  "100%"},
        TableCase{"ShorterServerTables", 30, {1, 20, 60}, {1, 3, 9}, {"1-20关 1%", "21-60关（当前） 3% *",
                                                                         "61关（预计1天） 9%"},
                  "3%"},
        TableCase{"LongerLevelTable", 300, {1, 12, 45, 75, 91, 100, 150, 200}, {}, {"1-12关 1%", "13-45关 1.2%",
                  "46-75关 2%", "76-91关 5%", "92-100关 10%", "101-150关（当前） 100% *"},
                  "100%"},
        TableCase{"LongerRatioTable", 1, {}, {1, 2, 3, 4, 5, 6, 7, 8}, {"1-12关（当前） 1% *", "13-45关（预计1天） 2%",
                  "46-75关（预计1天） 3%", "76-91关（预计3天） 4%", "92-100关（预计5天） 5%", "101关（预计10天） 6%"},
                  "1%"}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST_F(CashWindows, BalancesFollowThePageAndTheFingerOnlyItsOwnReply) {
    // One cent below the limit, so the finger must be hidden at opening and can only appear
    // through the reply that raises the sum to 30.
    remote->SetDrawMoney(29);
    game::ui::vw_winCashMainContent* c = OpenCash();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->finger->visible());
    // The test sends no request of its own; the one answered here comes from opening the window.
    net->Answer("mainCashDrawPage", 200, R"({"error":0,"uMoney":150,"wxCoin":7,"drawMoney":30})");
    world.Step(2);
    EXPECT_TRUE(c->finger->visible());
    // Amounts are held in cents and shown in yuan without trailing zeros: 150 becomes 1.5 and 30
    // becomes 0.3.
    EXPECT_EQ(c->t_money->text(), "1.5元");
    EXPECT_EQ(c->t_drawMoney->text(), "￥0.3元");
}

TEST_F(CashWindows, EveryCloseAsksForTheCashPacketAndRunsThePushersCallback) {
    int calls = 0;
    auto arg = std::make_shared<game::ShowCashMainData>();
    arg->callBack = [&calls] { ++calls; };
    ASSERT_NE(OpenCash(arg), nullptr);
    manager->Close<WinCashMain>();
    world.Step(2);
    // Opened without an argument this time. The callback of the first showing must not be kept, so
    // calls stays at 1 while the packet request goes out at both closes.
    ASSERT_NE(OpenCash(), nullptr);
    manager->Close<WinCashMain>();
    world.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(net->Count("redbag/getCashApple"), 2);
    // The reply has no wxCoin, and the packet window's data must then hold 0 for it.
    net->Answer("redbag/getCashApple", 200, R"({"error":0,"redCoin":20})");
    world.Step(2);
    auto* apple = manager->GetUI<game::WinAppleRed>();
    ASSERT_NE(apple, nullptr);
    auto data = game::RecordArg<game::WinAppleRedData>(apple->Data());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->state, 1);
    EXPECT_EQ(data->redCoin, 20);
    EXPECT_EQ(data->wxCoin, 0);
}

// ---- the record window

TEST_F(CashWindows, RecordsShowNewestFirstPendingUntilConfirmedWithTheTotal) {
    // Three records in two lists: two for MainCash, of which the first is deferred, and one for
    // SignCash that must not appear among the MainCash rows.
    auto* cash = CashMediator::Instance();
    cash->ShowCashOutSuccess(30, CashRecordType::MainCash, false, true, 0, false);
    // Puts a second between the two records, so that newest first has a definite meaning.
    world.RunFor(1.0);
    cash->ShowCashOutSuccess(45, CashRecordType::MainCash, false, false, 1, false);
    cash->ShowCashOutSuccess(500, CashRecordType::SignCash, true, false, 0, false);
    // The total comes from the account and is not added up from the rows: it still reads 0.75元
    // below, where the list holds a single record of 500.
    remote->DrawSum = 75;

    auto arg = std::make_shared<game::ShowCashMainRecordData>();
    arg->cashRecordType = CashRecordType::MainCash;
    manager->Show<game::WinCashMainRecord>(arg);
    auto* win = OpenWindow<game::WinCashMainRecord>();
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->Rows().size(), 2u);
    EXPECT_EQ(win->Rows()[0].money, 45);
    auto* record = win->View()->record;
    EXPECT_EQ(record->tfTotal->text(), "0.75元");
    auto* newest = record->recordList->GetChildAt(0)->As<game::ui::vw_CashMainRecordItem>();
    auto* oldest = record->recordList->GetChildAt(1)->As<game::ui::vw_CashMainRecordItem>();
    ASSERT_TRUE(newest && oldest);
    EXPECT_EQ(newest->money->text(), "0.45元");
    // The title follows the record's fifth argument, 1 for the newest and 0 for the oldest.
    EXPECT_EQ(newest->TextTitle->text(), "支付宝提现额外奖励");
    EXPECT_EQ(oldest->TextTitle->text(), "每轮提现");
    EXPECT_EQ(oldest->hasCashState->selectedIndex(), 0);  // pending
    EXPECT_EQ(newest->hasCashState->selectedIndex(), 1);

    // Pending however old, until the server says it is paid.
    world.RunFor(5);
    manager->Close<game::WinCashMainRecord>();
    world.Step(2);
    auto records = CashMediator::Records();
    // The list is stored oldest first, so index 0 under key 1 (MainCash) is the deferred 30 cents.
    // It is moved 96 hours back, in milliseconds, to show that age alone does not settle it.
    records->at(1)[0].time -= 96LL * 3600 * 1000;
    manager->Show<game::WinCashMainRecord>(arg);
    world.Step(2);
    // Fetched again after each showing, since the list may have filled its rows anew. The record
    // view itself is reused, which relies on the window keeping its view across a close.
    oldest = record->recordList->GetChildAt(1)->As<game::ui::vw_CashMainRecordItem>();
    EXPECT_EQ(oldest->hasCashState->selectedIndex(), 0);
    // Confirms the deferred record by its amount. The window is closed and shown again afterwards,
    // so that its rows are read from the changed record.
    cash->FakeDrawCacheSuccess(30);
    manager->Close<game::WinCashMainRecord>();
    world.Step(2);
    manager->Show<game::WinCashMainRecord>(arg);
    world.Step(2);
    oldest = record->recordList->GetChildAt(1)->As<game::ui::vw_CashMainRecordItem>();
    EXPECT_EQ(oldest->hasCashState->selectedIndex(), 1);

    // The Alipay list shows the Alipay page and still the WeChat total.
    manager->Close<game::WinCashMainRecord>();
    world.Step(2);
    // A fresh argument object for the other list; the one used so far still names MainCash.
    arg = std::make_shared<game::ShowCashMainRecordData>();
    arg->cashRecordType = CashRecordType::SignCash;
    manager->Show<game::WinCashMainRecord>(arg);
    world.Step(2);
    ASSERT_EQ(win->Rows().size(), 1u);
    EXPECT_EQ(record->recordList->GetChildAt(0)->As<game::ui::vw_CashMainRecordItem>()->state->selectedIndex(), 1);
    EXPECT_EQ(record->tfTotal->text(), "0.75元");
}

TEST(CashRecordTime, DateAndTimeOfDayAreLocal) {
    setenv("TZ", "Asia/Shanghai", 1);
    // The C library reads TZ again at this call. The setting belongs to the whole process, so
    // tests that run later in it see Shanghai time too.
    tzset();
    // The same moment is 16:30 on 31 December in UTC, so formatting without the time zone would
    // give 16:30:00.
    const std::int64_t halfPastMidnight = 1704040200000;  // 2024-01-01 00:30:00 in Shanghai
    EXPECT_EQ(game::WinCashMainRecord::TimeOfDay(halfPastMidnight), "00:30:00");
}

// ---- the notice window

TEST(NoticeText, MarkupIsTakenOut) {
    // Tags in square brackets and in angle brackets are both dropped, and the text between them is
    // kept.
    EXPECT_EQ(game::WinCashMainNotice::PlainText("[color=#FF0000]满0.3元[/color]<b>可提现</b>"), "满0.3元可提现");
    // An opening bracket without its closing one is ordinary text and stays.
    EXPECT_EQ(game::WinCashMainNotice::PlainText("1 < 2 [ok"), "1 < 2 [ok");
    // Only the tags go, so what stood between them is left as plain text, even an image address.
    EXPECT_EQ(game::WinCashMainNotice::PlainText("[img]http://x/y.png[/img]"), "http://x/y.png");
}

TEST_F(CashWindows, TheNoticeIsFetchedAgainAfterADelayAndAtMostAFewTimes) {
    manager->Show<game::WinCashMainNotice>();
    auto* win = OpenWindow<game::WinCashMainNotice>();
    ASSERT_NE(win, nullptr);
    auto* desc = win->View()->g_all->descComp->t_desc;
    EXPECT_EQ(desc->text(), "加载中..");
    // Showing the window sends the first fetch by itself; the placeholder stands until a text
    // comes.
    ASSERT_EQ(net->messages.size(), 1u);
    EXPECT_EQ(net->messages[0].method, "GET");
    EXPECT_TRUE(net->messages[0].url.ends_with("/config/10001/CashRule.txt")) << net->messages[0].url;

    // An empty answer counts as no notice and leads to a new fetch after about two seconds: none
    // has gone out at 1.9 s, and the second is there at 2.1 s.
    net->AnswerMessage("");
    world.RunFor(1.9);
    EXPECT_EQ(net->messages.size(), 1u);  // not frame after frame
    world.RunFor(0.2);
    ASSERT_EQ(net->messages.size(), 2u);
    // Two fetches are out already, so the loop starts at 2. Each round answers the latest one with
    // nothing and waits 40 s, long enough for the next to go out. The last round answers fetch
    // number kMaxFetches, after which no more may follow, even in the 120 s below.
    for (int i = 2; i <= game::WinCashMainNotice::kMaxFetches; ++i) {
        net->AnswerMessage("");
        world.RunFor(40);
    }
    world.RunFor(120);
    EXPECT_EQ(static_cast<int>(net->messages.size()), game::WinCashMainNotice::kMaxFetches);
    EXPECT_EQ(desc->text(), "加载中..");

    // A later showing tries again, and a text that came stays for the run.
    manager->Close<game::WinCashMainNotice>();
    world.Step(2);
    manager->Show<game::WinCashMainNotice>();
    world.Step(2);
    // The limit holds for one showing: the count starts over when the window is shown again, so
    // one more fetch goes out.
    ASSERT_EQ(static_cast<int>(net->messages.size()), game::WinCashMainNotice::kMaxFetches + 1);
    net->AnswerMessage("[color=#FF4800]须知[/color]");
    // Checked without a step in between: the answer itself fills the text, with the colour tags
    // taken out.
    EXPECT_EQ(desc->text(), "须知");
    manager->Close<game::WinCashMainNotice>();
    world.Step(2);
    manager->Show<game::WinCashMainNotice>();
    world.Step(2);
    // The third showing sends nothing, because the text that arrived is kept.
    EXPECT_EQ(static_cast<int>(net->messages.size()), game::WinCashMainNotice::kMaxFetches + 1);
}

}  // namespace
