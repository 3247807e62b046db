#pragma once
// The level red packet: an amount the server has already granted (listed after a level pass, or
// found on closing the cash window), shown and credited with the coin flight. Closing it re-enters
// the new-player guide sequencer.
#include <memory>
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinAppleRed;
class vw_AppleRedComp;
}  // namespace ui

class UIRigContainer;
struct GetFreeRewardNetReceiveData;

struct WinAppleRedData {
    int state = 0;    // title: 0 level-pass packet, 1 cash-window packet
    int redCoin = 0;  // cents to credit
    int wxCoin = 0;   // diamonds to credit
};

class WinAppleRed : public BasePaneWindow {
public:
    std::string UIName() const override { return "WinAppleRed"; }
    std::string PackageName() const override { return "RedBag"; }

    // Fills the title, the amount and the packet's animation from the open data.
    void UpdateView();
    // The claim: credits the open data's amounts (already on the server's account) and closes.
    void NormalGet();
    void OnHandleClose();
    // A free claim of kind FirstReward_2; nothing calls it.
    void getFirstReward();

    // The amount text for a packet: red money in yuan when it is the larger number, else diamonds.
    static std::string AmountText(int redCoin, int wxCoin);

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_AppleRedComp* Content() const;

    ui::vw_WinAppleRed* view = nullptr;
    UIRigContainer* entityRig = nullptr;
};

}  // namespace game
