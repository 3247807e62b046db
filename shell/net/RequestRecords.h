#pragma once
// The bodies of the game-server requests. Field names are the JSON keys and their order is the wire
// order. A text left unset is sent as JSON null, so texts are optional here.
#include <optional>
#include <string>
#include <vector>

#include "lang/Record.h"

namespace game {

// ---- sent by the game

// "userLogin" / "userDebugLogin", in the plain form.
struct RequestUserLoginData {
    std::optional<std::string> token;  // the process's RSA public key
    std::optional<std::string> plUserId;
};
JSON_RECORD(RequestUserLoginData, token, plUserId);

// "plumodata/syncPLData", send-only.
struct RequestPlumoData {
    int channelCode = 0;
    int apkChannelCode = 0;
    int vksGroup = 0;
    std::optional<std::string> plUserId;
    std::optional<std::string> marketName;
    std::optional<std::string> signatureD;
    std::optional<std::string> shumengId;
    std::optional<std::string> oaid;
    std::optional<std::vector<std::string>> stringList;
};
JSON_RECORD(RequestPlumoData, channelCode, apkChannelCode, vksGroup, plUserId, marketName, signatureD,
            shumengId, oaid, stringList);

// "adInfo": one ad impression.
struct RequestGameAdInfoData {
    std::optional<std::string> sourceId;
    double ecpm = 0;
    std::optional<std::string> stgId;
    int adSourceType = 0;
    int adPositionType = 0;
    std::optional<std::string> sessionId;
    std::optional<std::string> adCodeId;
    std::optional<std::string> adAppPackageName;
    bool isRewardVerify = false;
    bool isSameResource = false;
    bool isClick = false;
    bool isPreLoad = false;
};
JSON_RECORD(RequestGameAdInfoData, sourceId, ecpm, stgId, adSourceType, adPositionType, sessionId, adCodeId,
            adAppPackageName, isRewardVerify, isSameResource, isClick, isPreLoad);

// "idiom/answer": one triple cleared.
struct RequestMatchClearData {
    int type = 0;
};
JSON_RECORD(RequestMatchClearData, type);

// "reducePropCount": spends one prop of that index.
struct RequestUsePropData {
    int index = 0;
};
JSON_RECORD(RequestUsePropData, index);

// "diamondAddProp": buys one prop of that index for diamonds.
struct RequestDiamondAddPropData {
    int type = 0;
};
JSON_RECORD(RequestDiamondAddPropData, type);

// "startVideo", send-only; type is the reward kind of the video.
struct RequestStartVideoData {
    int type = 0;
};
JSON_RECORD(RequestStartVideoData, type);

// "endVideo".
struct RequestEndVideoData {
    int type = 0;
    std::optional<std::string> extraParam;
};
JSON_RECORD(RequestEndVideoData, type, extraParam);

// "getFreeReward".
struct RequestGetFreeRewardData {
    int type = 0;
};
JSON_RECORD(RequestGetFreeRewardData, type);

// "getVideoValue".
struct RequestCashMainGetVideoValue {
    double videoValue = 0;
};
JSON_RECORD(RequestCashMainGetVideoValue, videoValue);

// "alipay/getAliPayRTAState".
struct RequestAlipayRTAStateData {
    std::optional<std::string> OAID;
};
JSON_RECORD(RequestAlipayRTAStateData, OAID);

// "task/getReward": the tab (0 pass, 1 clear) and the task's row in the task table.
struct RequestTaskGetRewardData {
    int taskType = 0;
    int taskId = 0;
};
JSON_RECORD(RequestTaskGetRewardData, taskType, taskId);

// "bind/bindWX".
struct RequestWeiXinBindData {
    std::optional<std::string> wxOpenId;
    std::optional<std::string> unionId;
    std::optional<std::string> nickName;
    std::optional<std::string> avatarUrl;
};
JSON_RECORD(RequestWeiXinBindData, wxOpenId, unionId, nickName, avatarUrl);

// ---- declared, with no path to send them to

struct RequestABTestData {
    std::optional<std::vector<std::string>> ids;
};
JSON_RECORD(RequestABTestData, ids);

struct RequestAchimentAward {
    int id = 0;
};
JSON_RECORD(RequestAchimentAward, id);

struct RequestAddAchivementCount {
    int id = 0;
};
JSON_RECORD(RequestAddAchivementCount, id);

struct RequestCompeleteDailyTask {
    int id = 0;
};
JSON_RECORD(RequestCompeleteDailyTask, id);

struct RequestDailyTaskAward {
    int id = 0;
};
JSON_RECORD(RequestDailyTaskAward, id);

struct RequestFirstLevelEcpmData {
    double ecpm = 0;
};
JSON_RECORD(RequestFirstLevelEcpmData, ecpm);

struct RequestGameModuleAdInfoData {
    int endType = 0;
    double ecpm = 0;
};
JSON_RECORD(RequestGameModuleAdInfoData, endType, ecpm);

struct RequestGiftBoxDrawData {
    int cash = 0;
};
JSON_RECORD(RequestGiftBoxDrawData, cash);

struct RequestNewGameListGetRewardData {
    std::optional<std::string> packageName;
};
JSON_RECORD(RequestNewGameListGetRewardData, packageName);

struct RequestNewGameListState {
    std::optional<std::string> packageNames;
};
JSON_RECORD(RequestNewGameListState, packageNames);

struct RequestPassLevelData {};
JSON_RECORD(RequestPassLevelData);

struct RequestShareMoneyRank {
    int page = 0;
};
JSON_RECORD(RequestShareMoneyRank, page);

struct RequestClearRedData {
    int type = 0;
};
JSON_RECORD(RequestClearRedData, type);

struct RequestHighDrawMoney {
    std::optional<std::string> packageName;
};
JSON_RECORD(RequestHighDrawMoney, packageName);

struct RequestHighPriceFareExp {
    int state = 0;
    std::optional<std::string> packageName;
};
JSON_RECORD(RequestHighPriceFareExp, state, packageName);

struct MoreGameCashListRequestData {
    std::optional<std::string> ids;
};
JSON_RECORD(MoreGameCashListRequestData, ids);

struct MoreGameMoneyDrawRequestData {
    std::optional<std::string> gid;
};
JSON_RECORD(MoreGameMoneyDrawRequestData, gid);

struct MoreGameUpdateStateRequestData {
    std::optional<std::string> gid;
};
JSON_RECORD(MoreGameUpdateStateRequestData, gid);

}  // namespace game
