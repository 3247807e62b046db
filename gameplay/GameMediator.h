#pragma once
// The gameplay singleton: asks the game server for the current level and opens the in-game window.
#include <memory>

#include "framework/singleton/Singleton.h"
#include "lang/Delegate.h"

namespace game {

struct LevelInfoNetReceiveData;

class GameMediator : public fw::Singleton<GameMediator> {
public:
    using StartGameCompleted = lang::Delegate<void(bool)>;
    using LevelInfoCallback = lang::Delegate<void(bool, std::shared_ptr<LevelInfoNetReceiveData>)>;

    // Sends "idiom/levelinfo". A good reply sets the level, shows the in-game window and then calls
    // onStartGameCompleted(true); any other reply calls it with false and shows nothing. No repeat.
    void StartRequestGame(StartGameCompleted onStartGameCompleted);
    // ok: status 200 and error 0, and then the reply; else (false, null).
    void RequestLevelInfo(LevelInfoCallback callback);

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    GameMediator() = default;
};

}  // namespace game
