#pragma once
// The first guide step of a new player: the first big red packet. It asks the server what the packet
// holds ("redbag/babyReward1"), shows it, and is done once the packet's claim has ended.
#include <memory>

#include "gameplay/GuideMediator.h"

namespace game {

class FirstRedGuide : public INewPlayerGuide {
public:
    FirstRedGuide();
    ~FirstRedGuide() override;

    void OnEnter() override;
    void OnExit() override {}
    bool IsCompleted() override;
    // The packet window's callback; the result is not read.
    void OnCallback(int result);

private:
    struct State;
    // Shared with the reply and the window's callback, which may outlive this step.
    std::shared_ptr<State> state;
};

}  // namespace game
