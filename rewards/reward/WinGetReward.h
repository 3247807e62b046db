#pragma once
// The reward-received window: shows the credited amounts and waits for a tap; the claim hands the
// amounts on to the coin flight.
#include <deque>
#include <memory>
#include <string>

#include "rewards/reward/RewardData.h"
#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinGetReward;
class vw_WinGetRewardContent;
}  // namespace ui

class WinGetReward : public BasePaneWindow {
public:
    static constexpr float kSideOffset = 180.0f;
    static constexpr float kRedX = 206.0f;
    static constexpr float kWxX = 234.0f;
    static constexpr float kRedBothX = 389.0f;
    static constexpr float kWxBothX = 52.0f;

    std::string UIName() const override { return "WinGetReward"; }
    std::string PackageName() const override { return "RedBag"; }

    // A reward that arrives while the window is open waits for it to close and then shows in turn,
    // so neither its amounts nor its callback are lost.
    void SetData(std::any value) override;

    // The amount texts and the icons' places.
    void UpdateUI(int money, int wxcoin);
    // The claim: with a ShowGetRewardData, shows the flight on the Top layer with the amounts, the
    // balances as they are now and the data's callback; in every case closes the window.
    void OnClickGet();
    // The flights' start points in screen coordinates: the view's centre for a single currency (the
    // other at the screen origin), 180 units right (money) and left (diamonds) of it for both.
    void CalFlyStartPos(int addMoney, int addWXCoin, gui::Vector2& moneyStartPos,
                        gui::Vector2& goldStartPos) const;
    // Makes the view touchable again and closes the window.
    void OnFlyCallback();
    // A claim, when the window is open.
    void AutoClose();

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_WinGetRewardContent* Content() const;
    void CreateShine();
    void DestroyShine();

    ui::vw_WinGetReward* view = nullptr;
    std::deque<std::shared_ptr<ShowGetRewardData>> waiting;
};

}  // namespace game
