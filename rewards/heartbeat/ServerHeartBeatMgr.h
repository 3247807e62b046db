#pragma once
// Tells the game server every 30 s that the player is still here. The reply reaches its observers
// (the in-game window's task red point) through the data module.
#include <memory>

#include "framework/singleton/Singleton.h"

namespace game {

struct HeartBeatReceiveData;

class ServerHeartBeatMgr : public fw::Singleton<ServerHeartBeatMgr> {
public:
    static constexpr float kInterval = 30.0f;

    // Once, at lobby entry: a heartbeat now and one every 30 s of scaled time after.
    void Init();
    void syncServerData();
    // The last published heartbeat reply, or null.
    std::shared_ptr<HeartBeatReceiveData> GetData();
    void thousandDataCase(std::shared_ptr<HeartBeatReceiveData>) {}

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    ServerHeartBeatMgr() = default;
};

}  // namespace game
