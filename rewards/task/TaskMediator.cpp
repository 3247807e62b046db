#include "rewards/task/TaskMediator.h"

#include "framework/core/App.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"

namespace game {

void TaskMediator::RequestRewardState(RewardStateCallback callback) {
    INetManagerExtension::Request<TaskRewardStateReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::TaskRewardState, nullptr, std::move(callback));
}

}  // namespace game
