#pragma once
// The second guide step of a new player: from level 2 on, the cash window with a masked hint over it.
// With a best loaded video eCPM of 150 or more the mask frames the withdraw button, whose tap
// withdraws all; below that it frames the level table, whose tap only closes it.
#include <memory>

#include "gameplay/GuideMediator.h"
#include "rewards/guide/CashGuideMask.h"

namespace game {

class MainCashGuide1 : public INewPlayerGuide {
public:
    // The holes, in the design frame.
    static constexpr GuideHole kWithdrawHole{167, 522, 382, 175};
    static constexpr GuideHole kLevelTableHole{0, 0, 720, 733};

    MainCashGuide1();
    ~MainCashGuide1() override;

    void OnEnter() override;
    void OnExit() override {}
    bool IsCompleted() override { return completed; }

    // The masks, each laid over the cash window.
    void SetMask();
    void SetMask1();
    // The masks' callback.
    void OnClick();

    bool LowEcpm() const { return lowEcpm; }

private:
    bool completed = false;
    // The best loaded eCPM was below 150 at the last start of the hint.
    bool lowEcpm = false;
    CashGuideMask mask;
    // The delay and the mask's callback reach the guide only while it lives.
    std::shared_ptr<MainCashGuide1*> self;
};

}  // namespace game
