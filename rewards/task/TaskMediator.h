#pragma once
// The task requests. Their replies are also published to the observers of their paths.
#include <memory>
#include <set>
#include <utility>

#include "framework/singleton/Singleton.h"
#include "lang/Delegate.h"

namespace game {

struct TaskRewardStateReceiveData;
struct TaskGetRewardReceiveData;

class TaskMediator : public fw::Singleton<TaskMediator> {
public:
    using RewardStateCallback = lang::Delegate<void(bool, std::shared_ptr<TaskRewardStateReceiveData>)>;
    using GetRewardCallback = lang::Delegate<void(bool, std::shared_ptr<TaskGetRewardReceiveData>)>;

    // Sends "task/getRewardState"; the callback (may be empty) gets (true, reply) for status 200 and
    // error 0, else (false, null).
    void RequestRewardState(RewardStateCallback callback);
    // Sends "task/getReward" for the tab (0 pass, 1 clear) and row index, with the same callback rule.
    // While a claim of that task is out, a second one sends nothing, calls nothing and answers false:
    // a task is never paid twice for one tap too many.
    bool RequestGetReward(int taskType, int taskId, GetRewardCallback callback);
    bool IsClaiming(int taskType, int taskId) const { return claiming.contains({taskType, taskId}); }

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    TaskMediator() = default;

    std::set<std::pair<int, int>> claiming;
};

}  // namespace game
