#pragma once
// The interaction red packet: opened by the in-game interaction button together with its forced
// interstitial; shows the diamonds on offer and claims the reward ("redbag/getInterBtnFreeReward").
#include <memory>
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinInterActionRed;
class vw_InterActionRedComp;
}  // namespace ui

struct InterBtnGetReceiveData;

struct WinInterActionRedData {
    int redCoin = 0;  // cents on offer
    int wxCoin = 0;   // diamonds on offer
};

class WinInterActionRed : public BasePaneWindow {
public:
    std::string UIName() const override { return "WinInterActionRed"; }
    std::string PackageName() const override { return "RedBag"; }

    // Both buttons claim. A claim that fails keeps the window open; the close button then closes it.
    void OnClickGet();
    void OnClickClose();

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_InterActionRedComp* Content() const;
    void OnGet(bool ok, std::shared_ptr<InterBtnGetReceiveData> reply);
    void CloseWin();

    ui::vw_WinInterActionRed* view = nullptr;
    bool claimFailed = false;
    int showing = 0;
};

}  // namespace game
