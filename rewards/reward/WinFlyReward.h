#pragma once
// The coin flight: ten icons per credited currency fly from a start point to the balance widgets, then
// the balance texts count up to the new values and the window closes itself, running the reward's
// callback. It has no backdrop, so taps outside its widgets reach the windows below.
#include <any>
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "lang/Delegate.h"
#include "platform/gui/Types.h"
#include "platform/tween/Tween.h"
#include "rewards/reward/RewardData.h"
#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_flyRedCoin;
class vw_flyRed;
}  // namespace ui

class WinFlyReward : public BasePaneWindow {
public:
    // The flights, by currency.
    enum RewardType { Money = 0, Gold = 1, Max = 2 };

    static constexpr int kIconCount = 10;
    static constexpr float kIconStagger = 0.02f;
    static constexpr float kScatterTime = 0.5f;
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kScaleBackTime = 0.65f;
    static constexpr float kCountUpTime = 0.5f;

    std::string UIName() const override { return "flyRedCoin"; }
    std::string PackageName() const override { return "A_Common"; }

    // A credit that arrives while a flight is open waits for it to close and then flies in turn, so
    // every credit's callback runs.
    void SetData(std::any value) override;
    // Credits waiting for the open flight.
    std::size_t Waiting() const { return waiting.size(); }

    // One flight from defaultPos (screen) to targetPos (view coordinates); a running flight of the
    // same type is killed first.
    void Fly(RewardType type, gui::Vector2 defaultPos, gui::Vector2 targetPos, lang::Action onCompleted);
    ui::vw_flyRed* Get();
    void Recycle(ui::vw_flyRed* icon);
    void MoneyTextAnimation(float addMoney, float targetMoney);
    void GoldTextAnimation(float addGold, float targetGold);
    // The balances before the credit.
    void RefreshUI(const ShowFlyRewardData& data);
    void UpdateIcon();
    void InitTargetPos();
    void StopAllTween();

    gui::Vector2 TargetPos(RewardType type) const { return targetPosArray[type]; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void OnClose() override;

private:
    static void PlaySound(const std::string& name);

    ui::vw_flyRedCoin* view = nullptr;
    std::vector<ui::vw_flyRed*> flyRedPool;
    std::array<gui::Vector2, Max> targetPosArray{};
    bool initializedTargetPos = false;
    std::array<tween::Sequence, Max> seqArray{};
    gui::Vector2 defaultStartPos;
    std::deque<std::shared_ptr<ShowFlyRewardData>> waiting;
};

}  // namespace game
