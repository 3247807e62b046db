#pragma once
// The extra-slot window: sells the bar's eighth slot for the level, with a line about another
// player who unlocked it.
#include <memory>
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

struct UnlockExtraGridReceiveData;

namespace ui {
class vw_WinExtraGridAdd;
}

class WinUnlockExtraGrid : public BasePaneWindow {
public:
    std::string UIName() const override { return "WinExtraGridAdd"; }
    std::string PackageName() const override { return "GameScene"; }

    ui::vw_WinExtraGridAdd* GetView() const { return view; }

    void updateOtherPlayer();
    void OnUnlockClick();
    void OnUnlockReceive(bool success, std::shared_ptr<UnlockExtraGridReceiveData> reply);
    void OnCloseClick() { Close(); }

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;

private:
    ui::vw_WinExtraGridAdd* view = nullptr;
};

}  // namespace game
