#pragma once
// The task window: the task table's rows under two tabs (levels passed, triples cleared) with their
// progress and claim state from the server, and the claim of a waiting reward's diamonds.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/net/ReplyRecords.h"
#include "shell/ui/BasePaneWindow.h"

namespace fw {
struct TaskConfig;
}

namespace game {

namespace ui {
class vw_WinTask;
class vw_WinTaskContent;
class vw_ListPassItem;
}  // namespace ui

class WinTask : public BasePaneWindow {
public:
    // One row as the current tab shows it.
    struct ItemData {
        int TargetCount = 0;
        int RewardCount = 0;
        int RewardState = 0;
        std::string Describe;
        int Progress = 0;
        int MaxProgress = 0;
    };
    // Rows from this index on (the 60th row on) show the label's second page.
    static constexpr int kHighLabelFrom = 59;

    std::string UIName() const override { return "WinTask"; }
    std::string PackageName() const override { return "Task"; }

    // The row of the table at index for the tab (0 pass, 1 clear); a row the state map lacks reads
    // state 0 and count 0.
    static ItemData BuildItemData(const fw::TaskConfig& row, const TaskRewardStateData* state, int tab);

    const std::optional<std::map<int, TaskRewardStateData>>& State() const { return state; }

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;

private:
    void OnItemRenderer(int index, gui::GObject* item);
    void OnButtonPassBarClick();
    void OnButtonClearBarClick();
    void OnClickClose();
    void RefreshState(std::shared_ptr<TaskRewardStateReceiveData> reply);
    void UpdateRedPoint();
    void ShowTab(int page);
    void Claim(int index, ui::vw_ListPassItem* row);
    int Tab() const;

    ui::vw_WinTaskContent* Content() const;

    ui::vw_WinTask* view = nullptr;
    std::optional<std::map<int, TaskRewardStateData>> state;
    const std::vector<fw::TaskConfig*>* config = nullptr;
};

}  // namespace game
