#pragma once
// The cash red packet received, shown without a flight. It credits nothing; only the debug panel
// opens it.
#include <string>

#include "lang/Delegate.h"
#include "platform/gui/Types.h"
#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_winGetRewardOld;
}

struct GetVirtualRewardData {
    int AddMoney = 0;  // cents
    // Runs at close with the view's centre, in the view's coordinates.
    lang::Delegate<void(gui::Vector2)> Callback;
};

class WinGetVirtualReward : public BasePaneWindow {
public:
    std::string UIName() const override { return "winGetRewardOld"; }
    std::string PackageName() const override { return "CashSuccess"; }

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    void OnClickClose();

    ui::vw_winGetRewardOld* view = nullptr;
};

}  // namespace game
