/*
 * Sends the two task requests and holds the claims still awaiting a reply, so a repeated claim is
 * refused until the first is answered.
 */
#include "rewards/task/TaskMediator.h"

#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"

namespace game {

void TaskMediator::RequestRewardState(RewardStateCallback callback) {
    INetManagerExtension::Request<TaskRewardStateReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::TaskRewardState, nullptr, std::move(callback));
}

bool TaskMediator::RequestGetReward(int taskType, int taskId, GetRewardCallback callback) {
    const std::pair<int, int> task{taskType, taskId};
    // insert yields false when the pair is already held. Marking comes before sending, so the mark
    // is there whenever the reply arrives.
    if (!claiming.insert(task).second) {
        fw::LogUtil::LogWaring("TaskMediator::RequestGetReward->任务领取中,不再发送 " + std::to_string(taskType) +
                               "," + std::to_string(taskId));
        return false;
    }
    INetManagerExtension::Request<TaskGetRewardReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::TaskGetReward, RequestTaskGetRewardData{taskType, taskId},
        GetRewardCallback([this, task, callback](bool ok, std::shared_ptr<TaskGetRewardReceiveData> reply) {
            // Erased on success and failure alike, and before the callback, which may therefore
            // claim the same task again.
            claiming.erase(task);
            callback.Invoke(ok, std::move(reply));
        }));
    return true;
}

}  // namespace game
