#pragma once
// The new-player guide sequencer. Other parts of the game hold their popups back while IsGuide is set.
#include "framework/singleton/Singleton.h"

namespace game {

class GuideMediator : public fw::Singleton<GuideMediator> {
public:
    // True while a guide step or the level-1 tap guide runs.
    bool IsGuide = false;

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    GuideMediator() = default;
};

}  // namespace game
