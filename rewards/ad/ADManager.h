#pragma once
// The game's ad facade: every ad the game shows or hides goes through here to the SDK's per-kind rules.
#include <memory>

#include "sdk/bridge/PLRecords.h"

namespace game {

class ADManager {
public:
    ADManager() = delete;

    // ---- feed, banner and interstitial wrappers called by the windows ----

    // Hands the feed ad (Top in UI units) to the express rule; force has no effect.
    static void ShowExpress(std::shared_ptr<ExpressAdInfo> info, bool force);
    // Hides every feed ad; nothing happens when none shows.
    static void CloseExpress();
    // Hides every banner (the game shows none).
    static void CloseBanner();
    // Closes every interstitial.
    static void CloseInterstitial();

    // ---- interstitial policy ----

    // From level 2 on, asks the interstitial rule to show info (null: the rule picks the slot).
    static void ShowInterstitial(std::shared_ptr<InterstitialAdInfo> info);
    // The lobby-entry interstitial: not on the account's creation day, and only while the A/B switch
    // lqdkp is above 0. Once per run, at lobby entry.
    static void OnAppStart();
};

}  // namespace game
