#pragma once
// The window of a lost level: a skeletal character, a random consoling line and a random rank
// number. Both of its buttons close it and restart the same level with a fresh board.
#include <array>
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinGameOverFail;
}

class WinGameOverFail : public BasePaneWindow {
public:
    static constexpr int kRankLimit = 9999999;  // the rank is below this

    WinGameOverFail();

    std::string UIName() const override { return "WinGameOverFail"; }
    std::string PackageName() const override { return "GameFail"; }

    ui::vw_WinGameOverFail* GetView() const { return view; }
    const std::array<std::string, 3>& Tips() const { return tips; }

    // Closes the window and restarts the level.
    void OnCancelClick();

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_WinGameOverFail* view = nullptr;
    std::array<std::string, 3> tips;
};

}  // namespace game
