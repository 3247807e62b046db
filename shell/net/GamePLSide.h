#pragma once
// The game's side of the SDK: the account mirror's video count and the "adInfo" impression reports
// over the game-server client. Installed into PL at start-up.
#include "sdk/facade/IPLGame.h"

namespace game {

class GamePLSide : public IPLGame {
public:
    // Puts the game's side in place; before the SDK starts.
    static void Install();

    int VideoCount() override;
    bool CanReport() override;
    void ReportAdInfo(const AdPlayInfo& info, bool isPreLoad, ReplyDelegate reply) override;
};

}  // namespace game
