#pragma once
// The reward-received window: shows the credited amounts and waits for a tap; the claim hands the
// amounts on to the coin flight.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

class WinGetReward : public BasePaneWindow {
public:
    static constexpr float kSideOffset = 180.0f;

    std::string UIName() const override { return "WinGetReward"; }
    std::string PackageName() const override { return "RedBag"; }

    // The claim: with a ShowGetRewardData, shows the flight on the Top layer with the amounts, the
    // balances as they are now and the data's callback; in every case closes the window.
    void OnClickGet();
    // The flights' start points in screen coordinates: the view's centre for a single currency (the
    // other at the screen origin), 180 units right (money) and left (diamonds) of it for both.
    void CalFlyStartPos(int addMoney, int addWXCoin, gui::Vector2& moneyStartPos,
                        gui::Vector2& goldStartPos) const;

protected:
    void OnInitialize() override {}
};

}  // namespace game
