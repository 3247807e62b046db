// The debug panel: its shortcut buttons with the host's debug flag on and off, the block-kind line,
// the message window and its store, and the remote-configuration switch beside them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gameplay/GameMediator.h"
#include "gameplay/board/BoardRecords.h"
#include "gameplay/board/RuntimeGameData.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GList.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/Stage.h"
#include "rewards/cash/CashRecord.h"
#include "rewards/cash/WinSuccessDrawCash.h"
#include "rewards/reward/WinGetVirtualReward.h"
#include "sdk/facade/PLGlobalData.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameLocalData.h"
#include "shell/debug/ExportPlayerMediator.h"
#include "shell/debug/GMMediator.h"
#include "shell/debug/WinGM.h"
#include "shell/debug/WinGMMessage.h"
#include "shell/game/GameMgr.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/A_Common/vw_GMButton.h"
#include "views/A_Common/vw_GMMessageItem.h"
#include "views/A_Common/vw_winGM.h"
#include "views/A_Common/vw_winGMMessage.h"
#include "views/CashSuccess/vw_winGetRewardOld.h"
#include "views/CashSuccess/vw_winGetRewardOldContent.h"

namespace {

using game::CashLogVO;
using game::CashRecordType;
using game::WinGM;
using game::WinGMMessage;

// Drives the panel as a player would, with touches on the stage, and reads the outcome from the
// window manager, the saved data and the log.
class DebugPanel : public lobbytest::LobbyUiFixture {
protected:
    // Replaces the whole global record, so every field other than debug goes back to its default.
    static void SetDebug(bool debug) {
        auto global = std::make_shared<game::PLGlobalData>();
        global->debug = debug;
        game::PL::SetGlobalData(global);
    }

    // Showing the window is not enough: frames must run until it is open. The result is nullptr if
    // that takes too long, so callers assert on it before using the view.
    game::ui::vw_winGM* OpenPanel() {
        manager->Show<WinGM>();
        WinGM* panel = OpenWindow<WinGM>();
        return panel ? panel->Component<game::ui::vw_winGM>() : nullptr;
    }

    // A touch at the centre of target, run at the next frame.
    void Tap(gui::GObject* target) {
        // The stage takes global coordinates, so the centre is converted from the target's own
        // space. Whatever lies on top at that point gets the touch, which need not be the target.
        const gui::Vector2 at =
            target->LocalToGlobal(gui::Vector2(target->width() / 2, target->height() / 2));
        gui::Stage::Tap(at.x, at.y);
        world.Step(2);
    }

    // Reads the records back from the data module, so it sees what was stored. A missing map and a
    // missing MainCash list both give an empty result, which lets a case that stores nothing
    // expect 0 records.
    std::vector<CashLogVO> MainCashRecords() {
        auto records = data->LoadData<game::CashRecordMap>(game::LocalDataKey::CashRecord);
        if (!records) return {};
        auto list = records->find(static_cast<int>(CashRecordType::MainCash));
        return list == records->end() ? std::vector<CashLogVO>{} : list->second;
    }

    // Three kinds on the board's cells: 1, 2 and 5.
    static void FillBoard() {
        auto board = game::GameMediator::Instance()->GameData();
        // Pairs of cell and kind. Kind 2 appears twice, so four tiles make three kinds, and a
        // count of tiles would show as 4.
        const int kinds[][2] = {{0, 1}, {1, 2}, {2, 2}, {40, 5}};
        for (const auto& [cell, kind] : kinds) {
            auto block = std::make_shared<game::RuntimeBlockData>();
            auto tile = std::make_shared<game::BlockItem>();
            tile->Type = kind;
            block->ItemList.push_back(tile);
            board->blockArray[static_cast<std::size_t>(cell)] = block;
        }
    }
};

TEST_F(DebugPanel, ThePanelListsItsFiveButtonsInOrder) {
    game::ui::vw_winGM* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> titles;
    for (gui::GObject* child : view->List->children()) {
        auto* button = child->As<game::ui::vw_GMButton>();
        // As gives nullptr for a child of another type; the assert stops the test before the title
        // is read.
        ASSERT_NE(button, nullptr);
        titles.push_back(button->title());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"直接通关", "微信假提现记录", "支付宝假提现记录",
                                                "WinGetVirtualReward", "消除块红包"}));
    // Added once, at creation: a second showing adds none.
    manager->Close<WinGM>();
    world.Step(1);
    view = OpenPanel();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->List->numChildren(), 5);
    Tap(view->btn_close);
    EXPECT_FALSE(manager->IsOpen<WinGM>());
}

// Each button with the host's debug flag on and off: only the pass shortcut asks for the flag.
struct ButtonCase {
    // Also used as the test's name, so it must be unique and made of letters and digits.
    const char* name;
    bool debug;
    int index;  // in the panel's list
    bool closesPanel;
    bool passes;  // the level-pass settlement ran
    int records;  // entries in the withdrawal record's MainCash list afterwards
    int money;    // of the last entry
    int type;     // of the last entry: 0 WeChat, 1 Alipay
    bool virtualReward;
};
// gtest finds this through the argument's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class DebugButtons : public DebugPanel, public testing::WithParamInterface<ButtonCase> {};

TEST_P(DebugButtons, DoWhatTheirTitleSays) {
    const ButtonCase& c = GetParam();
    // The flag and the board are set before the panel opens, since showing the panel already reads
    // both for its block-kind line.
    SetDebug(c.debug);
    game::GameMediator::Instance();
    FillBoard();
    game::ui::vw_winGM* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->List->numChildren(), 5);

    gui::GObject* button = view->List->GetChildAt(c.index);
    Tap(button);
    // The touch may land on a part inside the button, so a direct child counts as well. Without
    // this check the red packet cases, which expect nothing to happen, would pass even if the tap
    // had missed.
    gui::GObject* hit = gui::Stage::LastTouchTarget();
    ASSERT_TRUE(hit == button || (hit && hit->parent() == button)) << "the tap reaches the button";

    EXPECT_EQ(manager->IsOpen<WinGM>(), !c.closesPanel);
    // The settlement is recognised by its line in the world's log, exactly once for a pass and
    // absent otherwise.
    EXPECT_EQ(world.log.Count("OnPassLevelSuccess"), c.passes ? 1 : 0);
    // The shortcut passes with a board reset first.
    EXPECT_EQ(game::GameMediator::Instance()->GameData()->blockArray[0] == nullptr, c.passes);
    const std::vector<CashLogVO> records = MainCashRecords();
    // Must stop the test on a mismatch, as the block below reads the last record.
    ASSERT_EQ(static_cast<int>(records.size()), c.records);
    if (!records.empty()) {
        const CashLogVO& last = records.back();
        EXPECT_EQ(last.money, c.money);
        EXPECT_EQ(last.type, c.type);
        EXPECT_TRUE(last.isFalse);
        EXPECT_EQ(last.titleType, 0);
        EXPECT_GT(last.time, 0);
        // The Alipay stamp starts at zero and only the Alipay withdrawal sets it, so a WeChat
        // record must leave it untouched.
        EXPECT_EQ(game::GameMgr::Instance()->Data()->MainAlipayCashStamp != 0, c.type == 1);
    }
    // A fake withdrawal shows the success window of its destination, deferred.
    EXPECT_EQ(manager->IsOpen<game::WinSuccessDrawCash>(), c.records > 0 && c.type == 0);
    // Each destination has its own window, and checking both shows that the other one stayed
    // closed. With no records neither may be open.
    EXPECT_EQ(manager->IsOpen<game::WinSuccessDrawCashAlipay>(), c.records > 0 && c.type == 1);
    if (c.records > 0) {
        // The two windows are different types, so one arm is cast to their common base and the
        // other converts to it.
        auto* shown = c.type == 0 ? static_cast<game::SuccessDrawCashWindow*>(manager->GetUI<game::WinSuccessDrawCash>())
                                  : manager->GetUI<game::WinSuccessDrawCashAlipay>();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->ShownFalse());
    }
    EXPECT_EQ(manager->IsOpen<game::WinGetVirtualReward>(), c.virtualReward);
    if (c.virtualReward) {
        auto* reward = manager->GetUI<game::WinGetVirtualReward>()->Component<game::ui::vw_winGetRewardOld>();
        ASSERT_NE(reward, nullptr);
        // The text is compared with its markup: the amount 1, then the unit inside a size tag.
        EXPECT_EQ(reward->tmp->t_number->text(), "1[size=36] 元[/size]");
    }
}

// The rows come in pairs that differ only in the flag. Just the first pair has different outcomes:
// with the flag button 0 closes the panel and passes the level, without it the panel only closes.
// Button 1 stores 30 with type 0 and button 2 stores 40 with type 1, whatever the flag says.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugButtons,
    testing::Values(
        ButtonCase{"PassWithTheFlag", true, 0, true, true, 0, 0, 0, false},
        ButtonCase{"PassWithoutTheFlagOnlyCloses", false, 0, true, false, 0, 0, 0, false},
        ButtonCase{"FakeWeChatWithdrawalWithTheFlag", true, 1, true, false, 1, 30, 0, false},
        ButtonCase{"FakeWeChatWithdrawalWithoutTheFlag", false, 1, true, false, 1, 30, 0, false},
        ButtonCase{"FakeAlipayWithdrawalWithTheFlag", true, 2, true, false, 1, 40, 1, false},
        ButtonCase{"FakeAlipayWithdrawalWithoutTheFlag", false, 2, true, false, 1, 40, 1, false},
        ButtonCase{"VirtualRewardWithTheFlag", true, 3, true, false, 0, 0, 0, true},
        ButtonCase{"VirtualRewardWithoutTheFlag", false, 3, true, false, 0, 0, 0, true},
        ButtonCase{"RedPacketButtonDoesNothingWithTheFlag", true, 4, false, false, 0, 0, 0, false},
        ButtonCase{"RedPacketButtonDoesNothingWithoutTheFlag", false, 4, false, false, 0, 0, 0, false}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// The block-kind line is written at every showing; without the flag it says 0.
TEST_F(DebugPanel, TheBlockKindLineFollowsTheBoardAndTheFlag) {
    struct Case {
        const char* name;
        bool debug;
        bool board;
        const char* line;
    };
    // The order matters, because a filled board is not emptied between cases: the empty one has to
    // come first. The case without the flag has a filled board, so its 0 can only come from the
    // flag.
    const Case cases[] = {
        {"flag on, empty board", true, false, "当前块种类: 0"},
        {"flag off", false, true, "当前块种类: 0"},
        {"flag on, three kinds on four tiles", true, true, "当前块种类: 3"},
    };
    game::GameMediator::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDebug(c.debug);
        if (c.board) FillBoard();
        game::ui::vw_winGM* view = OpenPanel();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->blockType->text(), c.line);
        // Closing makes the next round a new showing, which is when the line is written again.
        manager->Close<WinGM>();
        world.Step(1);
    }
}

TEST_F(DebugPanel, TheMessageWindowListsTheStoreInTheOrderOfAdding) {
    auto* store = game::GMMediator::Instance();
    auto open = [this]() -> game::ui::vw_winGMMessage* {
        manager->Show<WinGMMessage>();
        WinGMMessage* window = OpenWindow<WinGMMessage>();
        return window ? window->Component<game::ui::vw_winGMMessage>() : nullptr;
    };
    // Turns the rows on screen into "key=value" texts, so one comparison covers content and order.
    auto rows = [](game::ui::vw_winGMMessage* view) {
        std::vector<std::string> seen;
        for (gui::GObject* child : view->messageList->children()) {
            auto* row = child->As<game::ui::vw_GMMessageItem>();
            if (row) seen.push_back(row->t_key->text() + "=" + row->t_value->text());
        }
        return seen;
    };

    game::ui::vw_winGMMessage* view = open();
    ASSERT_NE(view, nullptr);
    // The store is shared through Instance(), so this needs that nothing has added a message to it
    // before.
    EXPECT_EQ(view->messageList->numItems(), 0);
    EXPECT_TRUE(rows(view).empty());
    manager->Close<WinGMMessage>();
    world.Step(1);

    // Setting "level" again changes its value but keeps its place, so it still comes before
    // "ecpm". Removing a key that was never added has no effect. The window is closed meanwhile
    // and picks up the result when it opens.
    store->SetMessage("level", "3");
    store->SetMessage("ecpm", "41.5");
    store->SetMessage("level", "4");  // replaced in place
    store->SetMessage("gone", "x");
    store->RemoveMessage("gone");
    store->RemoveMessage("never there");
    view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->messageList->numItems(), 2);
    EXPECT_EQ(rows(view), (std::vector<std::string>{"level=4", "ecpm=41.5"}));

    // A row for an index the list has no entry for is left as it is.
    auto* first = view->messageList->GetChildAt(0);
    // The renderer is called directly to pass indices outside the two entries, one past the end
    // and one negative.
    view->messageList->itemRenderer.Invoke(7, first);
    view->messageList->itemRenderer.Invoke(-1, first);
    EXPECT_EQ(rows(view).front(), "level=4");

    Tap(view->btn_close);
    EXPECT_FALSE(manager->IsOpen<WinGMMessage>());
}

TEST_F(DebugPanel, TheExportSwitchIsOnOnlyForAnOpenOfOne) {
    struct Case {
        const char* config;  // nullptr: no configuration
        bool open;
    };
    // The case without a configuration must come first, since the loop never clears one once it is
    // set. The switch needs an object under the exact key downloadUrl with the number 1 in open:
    // the text "1", true, and an object written as a text are all refused, while extra keys beside
    // it are ignored.
    const Case cases[] = {
        {nullptr, false},
        {R"({"downloadUrl":{"open":1}})", true},
        {R"({"downloadUrl":{"open":1,"url":"x"},"other":2})", true},
        {R"({"downloadUrl":1})", false},
        {R"({"downloadUrl":{"open":2}})", false},
        {R"({"downloadUrl":{"open":"1"}})", false},
        {R"({"downloadUrl":{"open":true}})", false},
        {R"({"downloadUrl":"{\"open\":1}"})", false},
        {R"({"downloadUrl":{}})", false},
        {R"({"downloadurl":{"open":1}})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config ? c.config : "none");
        if (c.config) Configure(c.config);
        // The same instance is asked after each change, so the answer has to follow the current
        // configuration and not the first one it saw.
        EXPECT_EQ(game::ExportPlayerMediator::Instance()->IsOpenExportPlayer(), c.open);
    }
}

}  // namespace
