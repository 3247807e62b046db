#pragma once
namespace game {

class IPlatformBridge;

class PLExtension {
public:
    // The greatest eCPM among the host's loaded rewarded videos; 0 when none is loaded or none has an
    // eCPM above 0.
    static double GetLoadedVideoHighEcpm(IPlatformBridge* platformBridge);
};

}  // namespace game
