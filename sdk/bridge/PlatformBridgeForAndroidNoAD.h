#pragma once
// The bridge of the channel without ads: everything that is not an ad goes to the host as on the phone;
// ads ask nothing of the host, and a rewarded video completes by itself after a while, with a made-up
// impression that is reported like a real one.
#include <string_view>

#include "sdk/bridge/PlatformBridgeForAndroid.h"

namespace game {

class PlatformBridgeForAndroidNoAD : public PlatformBridgeForAndroid {
public:
    static constexpr std::string_view TAG = "PlatformBridgeForAndroidNoAD";
    // How long a simulated rewarded video takes, in scaled seconds.
    static constexpr float kSimulatedVideoSeconds = 5.0f;

    PlatformBridgeForAndroidNoAD();

    // The handshake again, for this bridge; the completion may be unset.
    void init(PL::CompleteDelegate complete);

    PL_BRIDGE_AD_OPERATIONS(PL_BRIDGE_OVERRIDE)
};

}  // namespace game
