#pragma once
// The account manager of the running game: the account mirror and the device counters, the server
// clock, the one-second and five-second loops, reward crediting and the later-days sign-in push.
#include <cstdint>
#include <memory>

#include "framework/singleton/Singleton.h"
#include "lang/Delegate.h"

namespace fw {
class IDataManager;
}

namespace game {

class GameLocalData;
class GameRemoteData;
struct UserLoginNetReceiveData;
struct HomeInfoReceiveData;
struct EndVideoNetReceiveData;

// What one reward credits and how it is shown. Passed by value.
struct AddRewardData {
    int RedCoin = 0;  // cents
    int WxCoin = 0;   // diamonds
    bool ShowGetRewardWindow = false;
    // Runs when the display is done, or at once when nothing is shown.
    lang::Action Callback;
    int WinGetRewardType = 0;  // 1: the video layout of the reward window
    bool OnlyFly = false;      // only the coin flight, on the Top layer
};

class GameMgr : public fw::Singleton<GameMgr> {
public:
    static constexpr std::int64_t kDayMs = 86'400'000;
    static constexpr float kDayCheckInterval = 5.0f;
    static constexpr float kSignPushDelay = 0.25f;

    // Read and written by nothing in the game.
    int DailyPassCount = 0;
    bool IsGuide = false;

    // The account mirror (runtime data "RemoteData"), fetched once and cached; never null.
    std::shared_ptr<GameRemoteData> RemoteData();
    // The device counters (local data "GameLocalData"), loaded once and cached; never null.
    std::shared_ptr<GameLocalData> Data();

    // The server clock, epoch ms: the device clock until a login reply, then the server's login time
    // moved on by the engine's real time since.
    std::int64_t NowTime();
    bool IsNewPlayer();

    // Only makes the singleton.
    void Sync() {}
    // Starts the endless five-second day-change check. Once, at lobby entry.
    void InitDataTimer();
    // Sends "home"; the reply reaches OnHomeReceive as an observer.
    void RequestHomeInfo();
    // Credits a reward to the mirror and shows it.
    void AddCoin(AddRewardData r);
    bool Check24Player();
    bool CheckIsBindWX();
    bool CheckIsBindAlipay();
    // The later-days sign-in push; the in-game window runs it after its first cash page.
    void GuideOpenGame();
    // Queues the sign-in window when signing is possible.
    void PushNormalWindow();

    // The reply observers.
    void OnUserLoginReceive(std::shared_ptr<UserLoginNetReceiveData> data);
    void OnHomeReceive(std::shared_ptr<HomeInfoReceiveData> data);
    void OnEndVideoReceive(std::shared_ptr<EndVideoNetReceiveData> data);

    // The loops' steps.
    void UpdateBySecond();
    void CheckDayNight();
    void CheckDailyData();

protected:
    void OnInit() override;

private:
    friend class fw::SingletonCreator;
    GameMgr() = default;

    void PushSignInLater();

    fw::IDataManager* dataManager = nullptr;
    std::shared_ptr<GameLocalData> data;
    std::shared_ptr<GameRemoteData> remoteData;
    // The engine's real time since start-up, seconds, at the last good login reply.
    double loginEngineRealTime = 0;
    std::int64_t lastSecondTime = -1;
};

}  // namespace game
