/*
 * Draws the task table as a virtual list whose rows combine a config entry, the last server state
 * and the selected tab. Showing the window requests the state; the reply comes back through the
 * data manager's subscription to RefreshState, which stores it, sizes the list and sets the red
 * points. A tap on a row's button goes to Claim, and a successful claim requests the state again,
 * so the rows change by the same path. The row index ties it together: it picks the config entry,
 * keys the state map and is the task id sent to the server.
 */
#include "rewards/task/WinTask.h"

#include <memory>

#include "framework/config/ConfigRecords.h"
#include "framework/config/ILocalConfigManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GList.h"
#include "platform/gui/GProgressBar.h"
#include "platform/gui/GTextField.h"
#include "rewards/task/TaskMediator.h"
#include "shell/game/GameMgr.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/Task/vw_ButtonGet.h"
#include "views/Task/vw_ButtonTopBar.h"
#include "views/Task/vw_ListPassItem.h"
#include "views/Task/vw_TaskLabel.h"
#include "views/Task/vw_TaskProgress.h"
#include "views/Task/vw_WinTask.h"
#include "views/Task/vw_WinTaskContent.h"

namespace game {

namespace {

// Besides being pages of the tab controller, these are the pages of each row's state controller
// and the task type sent with a claim.
constexpr int kPassTab = 0;
constexpr int kClearTab = 1;

void SetPage(gui::Controller* controller, int page) {
    if (controller) controller->SetSelectedIndex(page);
}

// A missing controller reads as -1, which matches no button state in Claim, so such a tap does
// nothing.
int PageOf(const gui::Controller* controller) { return controller ? controller->selectedIndex() : -1; }

}  // namespace

ui::vw_WinTaskContent* WinTask::Content() const { return view ? view->Content : nullptr; }

int WinTask::Tab() const { return Content() ? PageOf(Content()->state) : kPassTab; }

// Joins the fixed targets and rewards of the table with the server's counts. With ClearTarget 100
// and ClearCount 40, the clear tab reads "累计消除100次" with progress 40 of 100. Any tab value other
// than kClearTab gives the pass data.
WinTask::ItemData WinTask::BuildItemData(const fw::TaskConfig& row, const TaskRewardStateData* s, int tab) {
    const TaskRewardStateData none;
    if (!s) s = &none;
    ItemData d;
    if (tab == kClearTab) {
        d.TargetCount = row.ClearTarget;
        d.RewardCount = row.ClearDiamond;
        d.RewardState = s->ClearState;
        d.Describe = lang::Format("累计消除{0}次", row.ClearTarget);
        d.Progress = s->ClearCount;
        d.MaxProgress = row.ClearTarget;
    } else {
        d.TargetCount = row.PassTarget;
        d.RewardCount = row.PassDiamond;
        d.RewardState = s->PassState;
        d.Describe = lang::Format("通过第{0}关", row.PassTarget);
        d.Progress = s->PassCount;
        d.MaxProgress = row.PassTarget;
    }
    return d;
}

void WinTask::OnInitialize() {
    view = Component<ui::vw_WinTask>();
    if (!Content() || !Content()->List) {
        fw::LogUtil::LogError("WinTask::OnInitialize->没有WinTask视图");
    } else {
        // Both settings must be in place before RefreshState sets the item count, since that makes
        // the list call the renderer.
        Content()->List->SetVirtual();
        Content()->List->itemRenderer = gui::ListItemRenderer(this, &WinTask::OnItemRenderer);
    }
    if (auto* tables = fw::App::Module<fw::ILocalConfigManager>()) config = tables->GetConfigList<fw::TaskConfig>();
    if (!config) fw::LogUtil::LogWaring("WinTask::OnInitialize->没有TaskConfig,任务列表为空");
}

void WinTask::AddEvent() {
    if (auto* c = Content()) {
        if (c->ButtonPassBar) c->ButtonPassBar->onClick().Add(gui::EventCallback0(this, &WinTask::OnButtonPassBarClick));
        if (c->ButtonClearBar)
            c->ButtonClearBar->onClick().Add(gui::EventCallback0(this, &WinTask::OnButtonClearBarClick));
        if (c->ButtonClose) c->ButtonClose->onClick().Add(gui::EventCallback0(this, &WinTask::OnClickClose));
    }
    if (auto* data = fw::App::Module<fw::IDataManager>())
        data->Subscribe<TaskRewardStateReceiveData>(
            MessageType::TaskRewardState,
            fw::IDataManager::Observer<TaskRewardStateReceiveData>(this, &WinTask::RefreshState));
}

// Mirrors AddEvent: each handler is rebuilt from the same object and method so that it matches the
// one added. A handler added there needs its counterpart here, or it would stay registered for
// this window.
void WinTask::RemoveEvent() {
    if (auto* c = Content()) {
        if (c->ButtonPassBar)
            c->ButtonPassBar->onClick().Remove(gui::EventCallback0(this, &WinTask::OnButtonPassBarClick));
        if (c->ButtonClearBar)
            c->ButtonClearBar->onClick().Remove(gui::EventCallback0(this, &WinTask::OnButtonClearBarClick));
        if (c->ButtonClose) c->ButtonClose->onClick().Remove(gui::EventCallback0(this, &WinTask::OnClickClose));
    }
    if (auto* data = fw::App::Module<fw::IDataManager>())
        data->Unsubscribe<TaskRewardStateReceiveData>(
            MessageType::TaskRewardState,
            fw::IDataManager::Observer<TaskRewardStateReceiveData>(this, &WinTask::RefreshState));
}

void WinTask::OnShow() {
    BasePaneWindow::OnShow();
    // No callback is needed, because the reply reaches RefreshState through the subscription made
    // in AddEvent.
    TaskMediator::Instance()->RequestRewardState(nullptr);
}

void WinTask::OnClickClose() { Close(); }

// The package's tab buttons select their page of the tab controller; the headless toolkit has no such
// relation, so the window selects it on their tap.
void WinTask::ShowTab(int page) {
    auto* c = Content();
    if (!c) return;
    // The page is set before the list is refreshed, because the renderer asks Tab() which data to
    // show. The item count is the same on both tabs, so only the row contents are redrawn.
    SetPage(c->state, page);
    if (!c->List) return;
    c->List->SetScrollPos(0);
    c->List->RefreshVirtualList();
}

void WinTask::OnButtonPassBarClick() { ShowTab(kPassTab); }

void WinTask::OnButtonClearBarClick() { ShowTab(kClearTab); }

void WinTask::RefreshState(std::shared_ptr<TaskRewardStateReceiveData> reply) {
    // A failed reply leaves the last good state and the rows drawn from it untouched.
    if (!reply || reply->error != 0) return;
    // Stored before the item count is set, since the rows drawn from then on look up their state
    // here. The count comes from the table, not the reply, so tasks the server doesn't mention
    // still get a row.
    state = reply->rewardState;
    if (Content() && Content()->List) Content()->List->SetNumItems(config ? static_cast<int>(config->size()) : 0);
    UpdateRedPoint();
}

// A tab's red point is on while at least one of its tasks is in state 1, the state in which Claim
// sends a request. Both tabs are computed from the whole map, whichever is selected.
void WinTask::UpdateRedPoint() {
    auto* c = Content();
    if (!c || !state) return;
    bool pass = false, clear = false;
    for (const auto& [row, s] : *state) {
        pass = pass || s.PassState == 1;
        clear = clear || s.ClearState == 1;
    }
    if (c->ButtonClearBar) SetPage(c->ButtonClearBar->redPoint, clear ? 1 : 0);
    if (c->ButtonPassBar) SetPage(c->ButtonPassBar->redPoint, pass ? 1 : 0);
}

// Fills one row item for the given index. The list reuses items as it scrolls, so each part is
// written anew on each call and nothing may be left over from the row shown before.
void WinTask::OnItemRenderer(int index, gui::GObject* item) {
    auto* row = item ? item->As<ui::vw_ListPassItem>() : nullptr;
    if (!row || !config || index < 0 || index >= static_cast<int>(config->size())) return;
    const fw::TaskConfig* entry = (*config)[static_cast<std::size_t>(index)];
    if (!entry) return;
    const TaskRewardStateData* s = nullptr;
    if (state) {
        auto it = state->find(index);
        if (it != state->end()) s = &it->second;
    }
    const int tab = Tab();
    const ItemData d = BuildItemData(*entry, s, tab);
    SetPage(row->state, tab);
    if (row->ButtonGet) SetPage(row->ButtonGet->state, d.RewardState);
    // Index 58, the 59th row, still gets page 0; index 59 is the first with page 1.
    if (row->Label) SetPage(row->Label->state, index > 58 ? 1 : 0);
    if (row->TextDescribe) row->TextDescribe->SetText(d.Describe);
    if (row->Progress) {
        row->Progress->SetMax(d.MaxProgress);
        row->Progress->SetValue(d.Progress);
    }
    if (row->TextDiamondCount) row->TextDiamondCount->SetText(std::to_string(d.RewardCount));
    // Set replaces the handler of the row this item showed earlier; Add would pile them up, and
    // one tap would then claim several tasks.
    if (row->ButtonGet) row->ButtonGet->onClick().Set(gui::EventCallback0([this, index, row] { Claim(index, row); }));
}

// Decides by the page the button shows, which the renderer took from RewardState: 0 is unfinished,
// 1 can be claimed, 2 is already claimed.
void WinTask::Claim(int index, ui::vw_ListPassItem* row) {
    const int page = row->ButtonGet ? PageOf(row->ButtonGet->state) : -1;
    switch (page) {
        case 0:
            NoticeMgr::Instance()->Show("未完成任务", 2.5f, 30);
            return;
        case 1:
            // A second tap before the reply is refused by the mediator, so its result can be
            // ignored here. The callback captures nothing of the window and so doesn't depend on
            // it still being open.
            TaskMediator::Instance()->RequestGetReward(
                Tab(), index,
                TaskMediator::GetRewardCallback([](bool ok, std::shared_ptr<TaskGetRewardReceiveData> reply) {
                    // After a failure the button keeps page 1, and the player can tap again.
                    if (!ok || !reply) return;
                    AddRewardData reward;
                    reward.RedCoin = 0;
                    // The amount credited is the one in the server's reply, not the count shown in
                    // the row.
                    reward.WxCoin = reply->wxCoin;
                    reward.OnlyFly = true;
                    GameMgr::Instance()->AddCoin(reward);
                    // Fetches the new state, whose reply redraws the row and updates the red
                    // points.
                    TaskMediator::Instance()->RequestRewardState(nullptr);
                }));
            return;
        case 2:
            NoticeMgr::Instance()->Show("已领取", 2.5f, 30);
            return;
        default:
            return;
    }
}

}  // namespace game
