#pragma once
// The bridge inside the engine's editor, where there is no host: every operation is answered here.
// The start-up data and the login are fixed development records, videos and interstitials finish on
// timers, and nothing is sent anywhere or registered at the reply listener.
#include <map>
#include <string>
#include <string_view>

#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"

namespace game {

class PlatformBridgeForEditor : public IPlatformBridge {
public:
    static constexpr std::string_view TAG = "PlatformBridgeForEditor";
    // Scaled seconds until a simulated rewarded video ends, an interstitial has loaded, one closes.
    static constexpr float kVideoSeconds = 12.0f;
    static constexpr float kInterstitialLoadSeconds = 3.0f;
    static constexpr float kInterstitialShowSeconds = 6.0f;

    // The handshake: after a short random delay, complete gets the development start-up record, and
    // the local development configuration is given to PLConfig once (there is no host to ask).
    void init(PL::CompleteDelegate complete);

    // Outside the interface; nothing calls them.
    bool IsNetConnecting() { return true; }
    void LoadSplashAd(std::shared_ptr<SplashAdInfo> info);

    PL_BRIDGE_OPERATIONS(PL_BRIDGE_OVERRIDE)
};

}  // namespace game
