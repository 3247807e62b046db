/*
 * Scans the bridge's loaded rewarded videos for the highest eCPM, so 120 and 200 give 200; a null
 * bridge or absent list gives 0.
 */
#include "sdk/facade/PLExtension.h"

#include "sdk/bridge/IPlatformBridge.h"

namespace game {

double PLExtension::GetLoadedVideoHighEcpm(IPlatformBridge* platformBridge) {
    if (!platformBridge) return 0;
    std::optional<std::vector<AdPlayInfo>> loaded = platformBridge->GetRewardLoadedInfo();
    double best = 0;
    if (!loaded) return best;
    for (const AdPlayInfo& info : *loaded)
        if (info.ecpm > best) best = info.ecpm;
    return best;
}

}  // namespace game
