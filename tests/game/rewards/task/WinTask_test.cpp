// The task window: rows from the table with the server's progress and claim state, the two tabs, the
// tab red points, and the claim of a waiting reward's diamonds.
#include "rewards/task/WinTask.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/ConfigRecords.h"
#include "framework/config/ILocalConfigManager.h"
#include "framework/event/EventDefine.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GList.h"
#include "platform/gui/GProgressBar.h"
#include "platform/gui/GTextField.h"
#include "rewards/reward/WinFlyReward.h"
#include "rewards/task/TaskMediator.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/notice/NoticeData.h"
#include "tests/game/rewards/ToastLog.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "views/Task/vw_ButtonGet.h"
#include "views/Task/vw_ButtonTopBar.h"
#include "views/Task/vw_ListPassItem.h"
#include "views/Task/vw_TaskLabel.h"
#include "views/Task/vw_TaskProgress.h"
#include "views/Task/vw_WinTask.h"
#include "views/Task/vw_WinTaskContent.h"

namespace {

using game::WinTask;
using game::ui::vw_ListPassItem;
using game::ui::vw_WinTaskContent;

// The task table as the test sets it.
class TaskTables : public fw::ILocalConfigManager {
public:
    std::string Name() const override { return "ConfigManager"; }
    int Priority() const override { return 7; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}
    bool Loaded() const override { return true; }

    void SetRows(int count) {
        // A negative count leaves the table null, so FindTable finds nothing. A count of 0 would
        // instead give a table that exists but has no rows.
        if (count < 0) return;  // no table at all
        std::vector<std::unique_ptr<fw::IConfig>> rows;
        for (int i = 0; i < count; ++i) {
            auto row = std::make_unique<fw::TaskConfig>();
            // Ids start at 1 while the row index, which the server's map and the claims use,
            // starts at 0. The values come from the index: row 5 has a pass target of 7 for 15
            // diamonds and a clear target of 60 for 25.
            row->Id = i + 1;
            row->PassTarget = i + 2;
            row->PassDiamond = 10 + i;
            row->ClearTarget = 10 * (i + 1);
            row->ClearDiamond = 20 + i;
            rows.push_back(std::move(row));
        }
        table = std::make_unique<fw::ConfigTable>("TaskConfig", std::make_unique<fw::TaskConfig>(), std::move(rows));
    }

protected:
    // The returned pointer still belongs to this object, and a request for another table gets
    // null.
    fw::ConfigTable* FindTable(std::string_view name) override {
        return name == "TaskConfig" ? table.get() : nullptr;
    }

private:
    std::unique_ptr<fw::ConfigTable> table;
};

class WinTaskTest : public lobbytest::LobbyUiFixture {
protected:
    // 70 rows are enough to pass the label's change at the 60th row and to give the map's key "69"
    // a row.
    explicit WinTaskTest(int rows = 70) {
        auto module = std::make_unique<TaskTables>();
        module->SetRows(rows);
        // The plain pointer is taken before the move, because module is empty afterwards and
        // RegisterModule becomes the owner.
        tables = module.get();
        fw::App::RegisterModule(std::move(module));
        // The pointer is captured by value, so the teardown does not need the fixture's member to
        // be alive when it runs.
        world.AddTeardown([raw = tables] { fw::App::UnRegisterModule(raw); });
    }

    // Also sets window, which the tests read for the stored state. Returns null if the window or
    // its view is missing.
    vw_WinTaskContent* Open() {
        manager->Show<WinTask>();
        window = OpenWindow<WinTask>();
        auto* view = window ? window->Component<game::ui::vw_WinTask>() : nullptr;
        return view ? view->Content : nullptr;
    }

    // The first row view the list holds, rendered again for index.
    vw_ListPassItem* Render(vw_WinTaskContent* content, int index) {
        // The list is virtual, so a far row such as 69 has no view of its own. Calling the
        // renderer on the first view checks that row without scrolling, and an empty list gives
        // null.
        auto* row = content->List->numChildren() > 0 ? content->List->GetChildAt(0)->As<vw_ListPassItem>() : nullptr;
        if (row) content->List->itemRenderer.Invoke(index, row);
        return row;
    }

    TaskTables* tables = nullptr;
    WinTask* window = nullptr;
};

// The keys are row indexes as text. A state of 0 is an unfinished task, 1 a reward that waits and
// 2 a reward already taken, and each row has one state and one count for each tab.
constexpr const char* kState =
    R"({"error":0,"rewardState":{"0":{"PassState":2,"ClearState":1,"PassCount":2,"ClearCount":10},)"
    R"("1":{"PassState":1,"ClearState":0,"PassCount":3,"ClearCount":14},)"
    R"("69":{"PassState":0,"ClearState":0,"PassCount":40,"ClearCount":14}}})";

TEST_F(WinTaskTest, EachOpeningAsksAndTheRowsComeWithTheReply) {
    vw_WinTaskContent* content = Open();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(net->Count("task/getRewardState"), 1);
    EXPECT_TRUE(net->sent.back().encrypted);
    EXPECT_EQ(content->List->numItems(), 0);  // nothing until the reply
    EXPECT_TRUE(content->List->isVirtual());

    // This reply has a map with a waiting reward, but its error keeps it out: no rows appear and
    // State() stays without a value.
    net->Answer("task/getRewardState", 200, R"({"error":5,"rewardState":{"0":{"PassState":1}}})");
    EXPECT_EQ(content->List->numItems(), 0);
    EXPECT_FALSE(window->State().has_value());

    // The state is read again (as after a claim); the window hears that reply too.
    game::TaskMediator::Instance()->RequestRewardState(nullptr);
    net->Answer("task/getRewardState", 200, kState);
    world.Step(1);
    // The number of rows comes from the table, not from the map, which has just three entries.
    EXPECT_EQ(content->List->numItems(), 70);
    EXPECT_LT(content->List->numChildren(), 70);  // only the rows in view have views
    ASSERT_TRUE(window->State().has_value());
    EXPECT_EQ(window->State()->size(), 3u);

    // Closed, the window stops listening; the next opening asks again and keeps the old rows till then.
    manager->Close<WinTask>();
    world.Step(1);
    game::TaskMediator::Instance()->RequestRewardState(nullptr);
    net->Answer("task/getRewardState", 200, R"({"error":0,"rewardState":{}})");
    // The reply that came after closing had an empty map. The three old entries are still there,
    // so the closed window did not take it.
    EXPECT_EQ(window->State()->size(), 3u);
    content = Open();
    // The four requests are the two openings and the two that the test made itself.
    EXPECT_EQ(net->Count("task/getRewardState"), 4);
    EXPECT_EQ(content->List->numItems(), 70);
    // An absent map counts as empty.
    net->Answer("task/getRewardState", 200, R"({"error":0})");
    // State() has a value here, an empty map, which differs from having none before the first good
    // reply.
    EXPECT_TRUE(window->State()->empty());
}

TEST_F(WinTaskTest, ARowShowsItsTabOfTheTableAndTheServersState) {
    vw_WinTaskContent* content = Open();
    ASSERT_NE(content, nullptr);
    net->Answer("task/getRewardState", 200, kState);
    world.Step(1);
    // progress and max are the bar's two numbers, button is the claim state's page and label is
    // the page of the row's label.
    struct Case {
        int tab, index;
        const char* describe;
        int progress, max, button, label;
        const char* diamonds;
    };
    // For tab 1 and row 1 the target is 10 * 2 = 20 and the server's ClearCount is 14, so the bar
    // reads 14 of 20 and the row offers 20 + 1 = 21 diamonds. The label changes between index 58
    // and 59.
    const Case cases[] = {
        {0, 0, "通过第2关", 2, 2, 2, 0, "10"},
        {1, 0, "累计消除10次", 10, 10, 1, 0, "20"},
        {0, 1, "通过第3关", 3, 3, 1, 0, "11"},
        {1, 1, "累计消除20次", 14, 20, 0, 0, "21"},
        // A row the map lacks: state 0, progress 0 of its target.
        {0, 5, "通过第7关", 0, 7, 0, 0, "15"},
        {1, 5, "累计消除60次", 0, 60, 0, 0, "25"},
        // The label's second page from the 60th row on.
        {0, 58, "通过第60关", 0, 60, 0, 0, "68"},
        {0, 59, "通过第61关", 0, 61, 0, 1, "69"},
        {1, 69, "累计消除700次", 14, 700, 0, 1, "89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " row " << c.index);
        // The tab is selected before the row is rendered, since the same row shows its pass or its
        // clear task by the tab on show.
        content->state->SetSelectedIndex(c.tab);
        vw_ListPassItem* row = Render(content, c.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->state->selectedIndex(), c.tab);
        EXPECT_EQ(row->TextDescribe->text(), c.describe);
        EXPECT_EQ(row->Progress->value(), c.progress);
        EXPECT_EQ(row->Progress->max(), c.max);
        EXPECT_EQ(row->ButtonGet->state->selectedIndex(), c.button);
        EXPECT_EQ(row->Label->state->selectedIndex(), c.label);
        EXPECT_EQ(row->TextDiamondCount->text(), c.diamonds);
    }
}

TEST_F(WinTaskTest, TheTabButtonsSelectTheirPageAndReturnToTheFirstRow) {
    vw_WinTaskContent* content = Open();
    ASSERT_NE(content, nullptr);
    net->Answer("task/getRewardState", 200, kState);
    world.Step(1);
    // Scrolled down first, so that the 0 after the tap proves a return to the top.
    content->List->SetScrollPos(2000);
    ASSERT_GT(content->List->scrollPos(), 0);

    content->ButtonClearBar->FireClick();
    EXPECT_EQ(content->state->selectedIndex(), 1);
    EXPECT_EQ(content->List->scrollPos(), 0);
    // Every row in view is rendered again for the tab now on show.
    auto* first = content->List->GetChildAt(0)->As<vw_ListPassItem>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TextDescribe->text(), "累计消除10次");
    EXPECT_EQ(first->state->selectedIndex(), 1);

    // The same check in the other direction, because each button has to reset the scroll position
    // for itself.
    content->List->SetScrollPos(2000);
    content->ButtonPassBar->FireClick();
    EXPECT_EQ(content->state->selectedIndex(), 0);
    EXPECT_EQ(content->List->scrollPos(), 0);
    EXPECT_EQ(content->List->GetChildAt(0)->As<vw_ListPassItem>()->TextDescribe->text(), "通过第2关");
}

TEST_F(WinTaskTest, EachTabsRedPointShowsAWaitingRewardOfItsKind) {
    vw_WinTaskContent* content = Open();
    ASSERT_NE(content, nullptr);
    // pass and clear are the expected pages of the two red points, with 1 for a point that shows.
    struct Case {
        const char* name;
        const char* map;
        int pass, clear;
    };
    // Only a state of 1 lights a point. The ClearState of 2 in the first case and the PassState of
    // 2 in the second do not, and a field that is left out counts as nothing waiting.
    const Case cases[] = {
        {"a pass reward waits", R"({"0":{"PassState":1},"3":{"ClearState":2}})", 1, 0},
        {"a clear reward waits", R"({"7":{"ClearState":1,"PassState":2}})", 0, 1},
        {"both", R"({"0":{"PassState":1},"9":{"ClearState":1}})", 1, 1},
        {"taken and open only", R"({"0":{"PassState":2,"ClearState":0}})", 0, 0},
        {"empty", R"({})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This also closes the opening made above the loop, so each case answers the request of
        // its own opening.
        manager->Close<WinTask>();
        world.Step(1);
        content = Open();
        net->Answer("task/getRewardState", 200, std::string(R"({"error":0,"rewardState":)") + c.map + "}");
        // No world step comes first, so the points have to be set while the reply is being
        // handled.
        EXPECT_EQ(content->ButtonPassBar->redPoint->selectedIndex(), c.pass);
        EXPECT_EQ(content->ButtonClearBar->redPoint->selectedIndex(), c.clear);
    }
}

TEST_F(WinTaskTest, ClaimingPaysTheRepliedDiamondsOnceAndReadsTheStateAgain) {
    vw_WinTaskContent* content = Open();
    ASSERT_NE(content, nullptr);
    net->Answer("task/getRewardState", 200, kState);
    world.Step(1);
    content->ButtonClearBar->FireClick();
    vw_ListPassItem* row = Render(content, 0);  // clear row 0: waiting
    ASSERT_EQ(row->ButtonGet->state->selectedIndex(), 1);
    auto remote = game::GameMgr::Instance()->RemoteData();
    // A known starting balance: 5 stays 5 after the failure and becomes 5 + 20 = 25 after the good
    // reply.
    remote->SetWxCoin(5);

    row->ButtonGet->FireClick();
    row->ButtonGet->FireClick();  // in flight: nothing more is sent
    ASSERT_EQ(net->Count("task/getReward"), 1);
    // taskType 1 is the clear tab. taskId is the row's index from 0, not the table's Id, which is
    // 1 for this row.
    EXPECT_EQ(net->sent.back().body, lang::json::Json::parse(R"({"taskType":1,"taskId":0})"));
    EXPECT_TRUE(net->sent.back().encrypted);
    EXPECT_TRUE(game::TaskMediator::Instance()->IsClaiming(1, 0));

    // A failure changes nothing; the row still waits and a tap tries again.
    net->Answer("task/getReward", 500, "");
    EXPECT_EQ(remote->curWxCoin, 5);
    EXPECT_EQ(net->Count("task/getRewardState"), 1);
    // The failed claim no longer counts as in flight, otherwise this tap would be swallowed like
    // the second one above.
    row->ButtonGet->FireClick();
    ASSERT_EQ(net->Count("task/getReward"), 2);

    net->Answer("task/getReward", 200, R"({"error":0,"wxCoin":20})");
    EXPECT_EQ(remote->curWxCoin, 25);
    // One request came from the opening and one from the good claim. The failed claim added none.
    EXPECT_EQ(net->Count("task/getRewardState"), 2);
    EXPECT_EQ(net->Count("mainCashDrawPage"), 1);
    EXPECT_NE(OpenWindow<game::WinFlyReward>(), nullptr);
    EXPECT_FALSE(game::TaskMediator::Instance()->IsClaiming(1, 0));
}

TEST_F(WinTaskTest, AClaimOfNoDiamondsCreditsNothingButReadsTheStateAgain) {
    vw_WinTaskContent* content = Open();
    ASSERT_NE(content, nullptr);
    net->Answer("task/getRewardState", 200, kState);
    world.Step(1);
    vw_ListPassItem* row = Render(content, 1);  // pass row 1: waiting
    ASSERT_EQ(row->ButtonGet->state->selectedIndex(), 1);
    auto remote = game::GameMgr::Instance()->RemoteData();
    remote->SetWxCoin(5);
    row->ButtonGet->FireClick();
    EXPECT_EQ(net->sent.back().body, lang::json::Json::parse(R"({"taskType":0,"taskId":1})"));
    // The row offers 11 diamonds but the reply grants 0 and the balance stays at 5, so the credit
    // follows the reply and not the table.
    net->Answer("task/getReward", 200, R"({"error":0,"wxCoin":0})");
    // The steps give a late reward window time to open before the test says that there is none.
    world.Step(3);
    EXPECT_EQ(remote->curWxCoin, 5);
    EXPECT_EQ(net->Count("mainCashDrawPage"), 0);
    EXPECT_FALSE(manager->IsOpen<game::WinFlyReward>());
    EXPECT_EQ(net->Count("task/getRewardState"), 2);
}

TEST_F(WinTaskTest, AnOpenOrTakenTaskOnlySaysSo) {
    vw_WinTaskContent* content = Open();
    ASSERT_NE(content, nullptr);
    net->Answer("task/getRewardState", 200, kState);
    world.Step(1);
    struct Case {
        int index;
        const char* toast;
    };
    // Row 5 is missing from the map and so counts as unfinished, while row 0 has a PassState of 2
    // and counts as taken. Both are read on the pass tab, the one on show after opening.
    for (const Case& c : {Case{5, "未完成任务"}, Case{0, "已领取"}}) {
        SCOPED_TRACE(c.toast);
        rewardstest::ToastLog toasts;
        Render(content, c.index)->ButtonGet->FireClick();
        world.Step(2);
        ASSERT_EQ(toasts.shown.size(), 1u);
        EXPECT_EQ(toasts.shown[0].Message, c.toast);
        EXPECT_EQ(toasts.shown[0].Time, 2.5f);
        EXPECT_EQ(toasts.shown[0].Size, 30);
    }
    // Checked after both taps: neither of them reached the server.
    EXPECT_EQ(net->Count("task/getReward"), 0);
}

class WinTaskWithoutTable : public WinTaskTest {
protected:
    // The -1 goes through to SetRows, so the module is registered and loaded but has no task
    // table.
    WinTaskWithoutTable() : WinTaskTest(-1) {}
};

TEST_F(WinTaskWithoutTable, TheListHasNoRows) {
    vw_WinTaskContent* content = Open();
    ASSERT_NE(content, nullptr);
    // Even a good reply with three entries adds no rows, because rows exist only through the
    // table.
    net->Answer("task/getRewardState", 200, kState);
    EXPECT_EQ(content->List->numItems(), 0);
}

}  // namespace
