#include "sdk/facade/PLCommonConfig.h"

namespace game {

namespace {
// Fields not set here keep their defaults; apkChannelCode stays 0, so this data does not select
// the channel without ads (70).
PLGlobalData MakeDebugGlobalData() {
    PLGlobalData d;
    d.debug = false;
    d.gameid = "10086";
    d.gameName = "纸鹤飞舞";
    d.hotupdateurl = "";
    d.versionCode = "0.0.0";
    d.userId = "900001";
    d.deviceId = "dev-device-0001";
    d.isNatureChannel = false;
    d.channelCode = -1;
    d.marketingPlatform = "开发者电脑";
    d.signatureD = "123";
    d.stationInOut = 0;
    d.gameserverurl = "http://127.0.0.1:8080/";
    d.vksGroup = 6;
    d.oaid = "111";
    return d;
}

PlatformData MakeDebugPlatform() {
    PlatformData p;
    p.openId = "dev-openid-0001";
    p.unionId = "dev-unionid-0001";
    p.accessToken = "";
    p.expireIn = 0;
    p.userInfo = UserInfoData{"开发者", "http://127.0.0.1/avatar.png", 0};
    return p;
}

constexpr const char* kVersionPath = "/PlBigData/data/getBigDataVersion";
constexpr const char* kSavePath = "/PlBigData/data/saveBigData";
constexpr const char* kGetPath = "/PlBigData/data/getBigData";
}  // namespace

// Must stay above the three URL definitions: statics of one source file are initialised from top
// to bottom, and those build on this string.
const std::string PLCommonConfig::DefaultCloudBase = "http://127.0.0.1:8081";

PLGlobalData PLCommonConfig::DEBUG_GLOBALDATA = MakeDebugGlobalData();
const std::string PLCommonConfig::DebugConfig =
    R"({"rewardads":[{"code":"dev-rv-0","ecpm":200}],"interstitialads":[{"code":"dev-inter-0","ecpm":200}],)"
    R"("expressads":[{"code":"dev-feed-0","ecpm":200}],"bannerads":[{"code":"dev-banner-0","ecpm":200}]})";
const PlatformData PLCommonConfig::DebugPlatform = MakeDebugPlatform();
std::string PLCommonConfig::URL_GET_VERSIONEND = DefaultCloudBase + kVersionPath;
std::string PLCommonConfig::URL_POST_SAVEEND = DefaultCloudBase + kSavePath;
std::string PLCommonConfig::URL_GET_GETEND = DefaultCloudBase + kGetPath;

void PLCommonConfig::SetDebugGameServer(const std::string& url) { DEBUG_GLOBALDATA.gameserverurl = url; }

// The paths begin with "/", so a base ending in "/" would give "//PlBigData/...". All three URLs
// change together, which keeps version check, save and load on one service.
void PLCommonConfig::SetCloudBase(const std::string& base) {
    URL_GET_VERSIONEND = base + kVersionPath;
    URL_POST_SAVEEND = base + kSavePath;
    URL_GET_GETEND = base + kGetPath;
}

}  // namespace game
