#pragma once
// Fixed data that stands in for the host where there is none (the editor and the channel without ads).
#include <array>
#include <string>

#include "sdk/facade/PLGlobalData.h"
#include "sdk/user/PlatformData.h"

namespace game {

class PLCommonConfig {
public:
    // The start-up data of the editor; its game server is the development one (see SetDebugGameServer).
    static PLGlobalData DEBUG_GLOBALDATA;
    // Points the editor's start-up data at a development game server ("http://host:port/").
    static void SetDebugGameServer(const std::string& url);
    // The local development configuration the editor gives PLConfig in place of the host's.
    static const std::string DebugConfig;
    // Lower and upper bound of the simulated eCPM.
    static constexpr std::array<int, 2> EditDebugEcpm{200, 200};
    static const PlatformData DebugPlatform;

    // The cloud-save endpoints. The service's address is ours to choose; the development setup points
    // it at a local server, and a run elsewhere may set another base before the first sync.
    static const std::string DefaultCloudBase;
    // Points the three endpoints at the service under base ("http://host:port", no trailing "/").
    static void SetCloudBase(const std::string& base);
    static std::string URL_GET_VERSIONEND;
    static std::string URL_POST_SAVEEND;
    static std::string URL_GET_GETEND;
};

}  // namespace game
