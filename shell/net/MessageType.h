/*
 * Names the game server's requests. In HttpNetManager the same text is the end of the URL, the key
 * of the repeat check and the topic under which the reply is published, so a changed path affects
 * all three. Observers must subscribe with the very value that was sent.
 */
#pragma once
// The game-server paths. They are appended to HttpNetSetting::ServerUrl as they stand, so none starts
// with "/".
#include <string>

namespace game {

// A path may contain slashes but no "?", since the client adds that itself and takes the first one
// as the start of the query.
class MessageType {
public:
    // The login path; the launch switches it to UserDebugLogin before each login on a debug host.
    static inline std::string UserLogin = "userLogin";
    // HttpNetManager treats this path and UserLogin alike: both have the reply's key decrypted on
    // the worker and both are observed by OnLoginReply.
    static constexpr const char* UserDebugLogin = "userDebugLogin";
    static constexpr const char* SyncPLData = "plumodata/syncPLData";
    static constexpr const char* Home = "home";
    static constexpr const char* ReportAdInfo = "adInfo";
    static constexpr const char* LevelInfo = "idiom/levelinfo";
    // Names and paths do not always match, here or in MainCashInfo, so search for both when
    // tracing a request.
    static constexpr const char* MatchClear = "idiom/answer";
    static constexpr const char* PassLevel = "idiom/passLevel";
    static constexpr const char* GetPropCount = "getPropCount";
    static constexpr const char* ReducePropCount = "reducePropCount";
    static constexpr const char* ResetPropCount = "resetPropCount";
    static constexpr const char* UnlockExtraGrid = "unlockExtraGrid";
    static constexpr const char* DiamondAddProp = "diamondAddProp";
    // Never requested; its reply is only read back from the observed data.
    static constexpr const char* GetHorseRunList = "rank/getHorseRunList";
    static constexpr const char* GetEliminateRed = "idiom/getEliminateRed";
    static constexpr const char* GetEliminateConfig = "idiom/getEliminateConfig";
    static constexpr const char* StartVideo = "startVideo";
    static constexpr const char* EndVideo = "endVideo";
    static constexpr const char* VideoTimeOut = "timeoutVideoReward";
    static constexpr const char* HeartBeat = "heartBeat";
    static constexpr const char* MainCashInfo = "mainCashDrawPage";
    // This path is also the beginning of MainCashInfo's, so compare whole paths, not prefixes.
    static constexpr const char* MainCashOut = "mainCashDraw";
    static constexpr const char* MainCashGetVideoValue = "getVideoValue";
    static constexpr const char* GetFreeReward = "getFreeReward";
    static constexpr const char* BindWeiXin = "bind/bindWX";
    static constexpr const char* BabyReward1 = "redbag/babyReward1";
    static constexpr const char* InterBtnRewardHome = "redbag/interBtnRewardHome";
    static constexpr const char* GetInterBtnFreeReward = "redbag/getInterBtnFreeReward";
    static constexpr const char* getCashApple = "redbag/getCashApple";
    static constexpr const char* GetAliPayRTAState = "alipay/getAliPayRTAState";
    static constexpr const char* DrawAlipayRTA = "alipay/drawAlipayRTA";
    static constexpr const char* SignHomePage = "alipay/signHomePage";
    static constexpr const char* SignDrawByDay = "alipay/signDrawByDay";
    static constexpr const char* TaskRewardState = "task/getRewardState";
    static constexpr const char* TaskGetReward = "task/getReward";
};

}  // namespace game
