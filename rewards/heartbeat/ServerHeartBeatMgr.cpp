/*
 * Sends a bodiless heartbeat request from a repeating timer and ignores the reply in its own
 * callback; GetData reads the last reply back from the data module under the same message type.
 */
#include "rewards/heartbeat/ServerHeartBeatMgr.h"

#include "framework/core/App.h"
#include "framework/net/INetManager.h"
#include "framework/timer/TimeManager.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"

namespace game {

void ServerHeartBeatMgr::Init() {
    fw::TimeManager::StartLoop(-1, kInterval, lang::Action(this, &ServerHeartBeatMgr::syncServerData));
    // The direct call supplies the first beat, so the server need not wait a full interval.
    syncServerData();
}

void ServerHeartBeatMgr::syncServerData() {
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("ServerHeartBeatMgr::syncServerData->没有网络模块");
        return;
    }
    // Nothing to do with the reply here; its observers take it.
    net->SendObjectReceiveAsync<HeartBeatReceiveData>(
        MessageType::HeartBeat, nullptr,
        lang::Delegate<void(fw::NetResult<HeartBeatReceiveData>)>(
            [](fw::NetResult<HeartBeatReceiveData>) {}));
}

// Null also when there is no data module.
std::shared_ptr<HeartBeatReceiveData> ServerHeartBeatMgr::GetData() {
    auto* data = fw::App::Module<fw::IDataManager>();
    return data ? data->GetObserverData<HeartBeatReceiveData>(MessageType::HeartBeat) : nullptr;
}

}  // namespace game
