#pragma once
// The task requests. Their replies are also published to the observers of their paths.
#include <memory>

#include "framework/singleton/Singleton.h"
#include "lang/Delegate.h"

namespace game {

struct TaskRewardStateReceiveData;

class TaskMediator : public fw::Singleton<TaskMediator> {
public:
    using RewardStateCallback = lang::Delegate<void(bool, std::shared_ptr<TaskRewardStateReceiveData>)>;

    // Sends "task/getRewardState"; the callback (may be empty) gets (true, reply) for status 200 and
    // error 0, else (false, null).
    void RequestRewardState(RewardStateCallback callback);

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    TaskMediator() = default;
};

}  // namespace game
