#pragma once
// The host's start-up data, read from the JSON of its first reply (keys are the field names).
#include <string>

#include "lang/Record.h"

namespace game {

struct PLGlobalData {
    bool debug = false;
    std::string gameid;
    std::string gameName;
    std::string hotupdateurl;
    std::string versionCode;
    std::string userId;
    std::string deviceId;
    std::string signatureD;
    bool isNatureChannel = false;
    int channelCode = 0;
    int apkChannelCode = 0;  // 70: the channel without ads
    int stationInOut = 0;
    std::string marketingPlatform;
    std::string gameserverurl;
    std::string packageName;
    std::string oaid;
    std::string shumengId;
    bool isBindWx = false;
    int vksGroup = 0;  // the user's test group
};
JSON_RECORD(PLGlobalData, debug, gameid, gameName, hotupdateurl, versionCode, userId, deviceId, signatureD,
            isNatureChannel, channelCode, apkChannelCode, stationInOut, marketingPlatform, gameserverurl,
            packageName, oaid, shumengId, isBindWx, vksGroup);

}  // namespace game
