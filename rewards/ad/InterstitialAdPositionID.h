#pragma once
// Interstitial slot codes that are taken from the remote configuration at run time.
#include <string>

namespace game {

struct InterstitialAdPositionID {
    // The in-game interaction button's slot: "interad_actclk", once found; kept for the run.
    static inline std::string GameSceneBtn;
};

}  // namespace game
