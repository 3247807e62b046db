#pragma once
// The third guide step of a new player, straight after the second: with a best loaded video eCPM
// below 150, a mask over the lower part of the cash window, closed by its tap; otherwise nothing, and
// the step is done at once.
#include <memory>

#include "gameplay/GuideMediator.h"
#include "rewards/guide/CashGuideMask.h"

namespace game {

class MainCashGuide2 : public INewPlayerGuide {
public:
    static constexpr GuideHole kLowerHole{0, 731, 720, 549};

    MainCashGuide2();
    ~MainCashGuide2() override;

    void OnEnter() override;
    void OnExit() override {}
    bool IsCompleted() override { return completed; }

    void SetMask();
    void OnClick();

private:
    bool completed = false;
    CashGuideMask mask;
    std::shared_ptr<MainCashGuide2*> self;
};

}  // namespace game
