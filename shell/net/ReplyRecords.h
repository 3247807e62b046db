/*
 * Turns the game server's JSON replies into plain structs that have no methods of their own. Each
 * struct is followed by a JSON_RECORD line naming its members for the JSON layer, and a reply
 * names fw::BaseNetReceiveData there too, so that the shared reply fields are read with it. A
 * member name is therefore a wire key: renaming a member, or leaving it off that line, cuts it
 * from the reply and leaves its default standing. Nested rows come before the reply that holds
 * them and carry no base.
 */
#pragma once
// The replies of the game server, one record per path (the pass reply, which carries free-form JSON,
// is in PassLevelReceiveData.h). Keys match field names in any letter case; a key the reply lacks
// keeps the default given here. A nested record, and a list whose mere presence means something, is
// optional, so a reader tests it instead of reaching into nothing; other lists read as empty.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/BaseNetReceiveData.h"
#include "lang/Record.h"

namespace game {

// ---- read by the shell

struct UserBindInfo {
    std::string nickName;
    std::string avatarUrl;
};
JSON_RECORD(UserBindInfo, nickName, avatarUrl);

// "userLogin" / "userDebugLogin".
struct UserLoginNetReceiveData : fw::BaseNetReceiveData {
    // Sixty-four bits wide because epoch milliseconds do not fit an int: 1700000000000 against a
    // maximum of 2147483647.
    std::int64_t nowTime = 0;     // the server's time of this login, epoch ms
    std::int64_t CreateTime = 0;  // account creation, epoch ms
    int drawSum = 0;
    int redCoin = 0;
    int copperCoin = 0;
    int wxCoin = 0;
    bool isBind = false;
    // Read apart from isBind, so test this before taking a name from it even when isBind is true.
    // std::optional stores its value in place, which is why UserBindInfo has to be complete above.
    std::optional<UserBindInfo> userBindInfo;
    // Zero is a real count, so the default lies outside the counts; check for a negative value
    // before storing it.
    int videoCount = -1;  // -1: the server sent none
    // A missing roi reads as 0 here but as -1 in the "endVideo" reply, so one test for absence
    // does not serve both.
    float roi = 0;
    double playerValue = 0;
    double videoValue = 0;
    int idiomLevel = 0;
    // Present only when the server replaces the withdrawal tables.
    std::optional<std::vector<float>> drawBeanMap;
    // Optional separately from drawBeanMap, so test each table by itself. A list that was sent
    // empty still counts as present.
    std::optional<std::vector<int>> drawBeanLevel;
    // Belongs to the key pair whose public half went out as token in RequestUserLoginData. Only
    // the matching private key opens it, so that key has to be kept until this reply is read.
    std::string sk;  // the payload key, encrypted to the login's RSA public key
};
JSON_RECORD(UserLoginNetReceiveData, BASE(fw::BaseNetReceiveData), nowTime, CreateTime, drawSum, redCoin,
            copperCoin, wxCoin, isBind, userBindInfo, videoCount, roi, playerValue, videoValue, idiomLevel,
            drawBeanMap, drawBeanLevel, sk);

// "home".
struct HomeInfoReceiveData : fw::BaseNetReceiveData {
    int uMoney = 0;
    int wxCoin = 0;
    // Defaults to 0, unlike the login and "endVideo" replies, so a count the server left out looks
    // the same as a real zero.
    int videoCount = 0;
};
JSON_RECORD(HomeInfoReceiveData, BASE(fw::BaseNetReceiveData), uMoney, wxCoin, videoCount);

// "endVideo". The -1 defaults mark figures the server did not send.
struct EndVideoNetReceiveData : fw::BaseNetReceiveData {
    // Keys match in any letter case, so this is the same wire key as videoCount in the login and
    // home replies.
    int VideoCount = -1;
    // The members that default to 0 give no sign of absence: a 0 here may have been sent or may be
    // missing.
    int currentUMoney = 0;
    int currentWXCoin = 0;
    double videoRevenue = -1;
    double roi = -1;
    double userNearestEcpm20 = 0;
    int uMoney = 0;
    int fakeDrawSend = 0;
};
JSON_RECORD(EndVideoNetReceiveData, BASE(fw::BaseNetReceiveData), VideoCount, currentUMoney, currentWXCoin,
            videoRevenue, roi, userNearestEcpm20, uMoney, fakeDrawSend);

// "adInfo".
struct GameAdInfoNetReceiveData : fw::BaseNetReceiveData {
    // Same wire key as playerValue in the login reply, since letter case does not count.
    double PlayerValue = 0;
    int todayVideoCount = 0;
    double roi = 0;
};
JSON_RECORD(GameAdInfoNetReceiveData, BASE(fw::BaseNetReceiveData), PlayerValue, todayVideoCount, roi);

// ---- read by gameplay

// The reward windows that the server lists after a pass.
enum class EWinType : int {
    // The numbers are the server's, and the pass reply keys winParamMap by plain int, so a lookup
    // casts the enumerator: FIRSTGET finds key 7. Renumbering an entry would make replies select a
    // different window.
    DRAW_MAIN = 1,
    CASH_GET = 2,
    CASH_LEVEL = 3,
    TIGER = 4,
    GAMEWINNER = 5,
    GAMEWINJOIN = 6,
    FIRSTGET = 7,
    Tip = 8,
    // Same value as Tip, so the two compare equal and a received 8 cannot be told apart. A switch
    // may name only one of them, because two cases with the value 8 do not compile.
    DEGREE = 8,
    LEVEL_TABLE = 9,
    FIRSTGET2 = 10,
    APPLELEVEL = 11,
    VIDEO_JUMP = 500,
    PASS_LEVEL = 501,
    LEVELAPPLE = 502,
    // The underlying type is int, so an unlisted number such as 12 is still a valid value of this
    // type and does not turn into OTHER. A switch needs a default branch for it.
    OTHER = 999,
};

// "idiom/levelinfo".
struct LevelInfoNetReceiveData : fw::BaseNetReceiveData {
    int level = 0;
    int levelCount = 0;
};
JSON_RECORD(LevelInfoNetReceiveData, BASE(fw::BaseNetReceiveData), level, levelCount);

// "idiom/answer".
struct MatchClearReceiveData : fw::BaseNetReceiveData {
    int clearCount = 0;
};
JSON_RECORD(MatchClearReceiveData, BASE(fw::BaseNetReceiveData), clearCount);

// "getPropCount": each list indexed by prop; a reply may carry fewer entries than there are props.
struct PropReceiveData : fw::BaseNetReceiveData {
    // The five lists run in parallel but are read separately, so check an index against the list
    // it is used on. With three entries in maxCount and two in currentPropCount, prop 2 exists
    // only in the first.
    std::vector<int> getPropCount;
    std::vector<int> currentPropCount;
    std::vector<int> maxCount;
    std::vector<int> videoTimes;
    std::vector<int> propCost;
};
JSON_RECORD(PropReceiveData, BASE(fw::BaseNetReceiveData), getPropCount, currentPropCount, maxCount,
            videoTimes, propCost);

// "unlockExtraGrid".
struct UnlockExtraGridReceiveData : fw::BaseNetReceiveData {
    int wxCoin = 0;
    // An int and not a bool, so the type does not limit it to 0 and 1.
    int unlock = 0;
};
JSON_RECORD(UnlockExtraGridReceiveData, BASE(fw::BaseNetReceiveData), wxCoin, unlock);

// "diamondAddProp".
struct DiamondReLifeReceiveData : fw::BaseNetReceiveData {
    // No member declared here says which prop was bought, so the caller has to remember the type
    // it sent in RequestDiamondAddPropData.
    int wxCoin = 0;
};
JSON_RECORD(DiamondReLifeReceiveData, BASE(fw::BaseNetReceiveData), wxCoin);

struct HorseRunItem {
    std::string nickName;
    std::string avatarUrl;
    int count = 0;
    int reward = 0;
};
JSON_RECORD(HorseRunItem, nickName, avatarUrl, count, reward);

// "rank/getHorseRunList": never requested.
struct HorseRunReceiveData : fw::BaseNetReceiveData {
    int peopleCount = 0;
    // Float, while count and reward in a row are whole numbers, so a value such as 2.5 keeps its
    // fraction.
    float avgeCount = 0;
    float avgeReward = 0;
    // Loop by the size of this list and not by peopleCount; nothing here ties the two together.
    std::vector<HorseRunItem> list;
};
JSON_RECORD(HorseRunReceiveData, BASE(fw::BaseNetReceiveData), peopleCount, avgeCount, avgeReward, list);

// ---- read by the reward features

// "timeoutVideoReward".
struct TimeOutVideoNetReceiveData : fw::BaseNetReceiveData {
    std::string msg;
    int currentRedCoin = 0;
    int currentWxCoin = 0;
};
JSON_RECORD(TimeOutVideoNetReceiveData, BASE(fw::BaseNetReceiveData), msg, currentRedCoin, currentWxCoin);

// "heartBeat".
struct HeartBeatReceiveData : fw::BaseNetReceiveData {
    // A missing key reads as 0 or false in this reply, so copying the members straight into stored
    // state would also copy a figure that was never sent.
    int uMoney = 0;
    int thousandRedPoint = 0;
    bool taskRedPoint = false;
};
JSON_RECORD(HeartBeatReceiveData, BASE(fw::BaseNetReceiveData), uMoney, thousandRedPoint, taskRedPoint);

// "mainCashDrawPage".
struct MainCashInfoReceiveData : fw::BaseNetReceiveData {
    int uMoney = 0;
    int wxCoin = 0;
    int drawMoney = 0;
    int mCount = 0;
};
JSON_RECORD(MainCashInfoReceiveData, BASE(fw::BaseNetReceiveData), uMoney, wxCoin, drawMoney, mCount);

// "mainCashDraw".
struct MainCashOutReceiveData : fw::BaseNetReceiveData {
    double ecpmSum = 0;
    double ecpmVal = 0;
    int drawSum = 0;
    int money = 0;
    int dailyDrawCount = 0;
    int dailyDrawSum = 0;
    int sumDrawCount = 0;
    std::string errorInfo;
    // Stays false unless the reply carries the key, so a reply without it is treated as an
    // ordinary one.
    bool fake = false;
};
JSON_RECORD(MainCashOutReceiveData, BASE(fw::BaseNetReceiveData), ecpmSum, ecpmVal, drawSum, money,
            dailyDrawCount, dailyDrawSum, sumDrawCount, errorInfo, fake);

// "getVideoValue".
struct MainCashGetVideoValueReceiveData : fw::BaseNetReceiveData {
    // Both results are whole numbers, although the request sends videoValue as a double.
    int videoMoney = 0;
    int noVideoMoney = 0;
};
JSON_RECORD(MainCashGetVideoValueReceiveData, BASE(fw::BaseNetReceiveData), videoMoney, noVideoMoney);

// "getFreeReward".
struct GetFreeRewardNetReceiveData : fw::BaseNetReceiveData {
    int uMoney = 0;
    // A key of its own and not another spelling of uMoney: matching ignores letter case and
    // nothing else, so each is filled separately.
    int currentUMoney = 0;
    int currentWXCoin = 0;
};
JSON_RECORD(GetFreeRewardNetReceiveData, BASE(fw::BaseNetReceiveData), uMoney, currentUMoney, currentWXCoin);

// "bind/bindWX".
struct NoDataReceiveData : fw::BaseNetReceiveData {};
// Lists the base alone, so the base fields are all that a caller can judge the outcome by.
JSON_RECORD(NoDataReceiveData, BASE(fw::BaseNetReceiveData));

// "redbag/babyReward1".
struct BabyRewardGetReceive : fw::BaseNetReceiveData {
    int needVideo = 0;
    int freeValue = 0;
    int showHigest = 0;
};
JSON_RECORD(BabyRewardGetReceive, BASE(fw::BaseNetReceiveData), needVideo, freeValue, showHigest);

// "redbag/interBtnRewardHome".
struct InterBtnHomeReceiveData : fw::BaseNetReceiveData {
    int wxCoin = 0;
    int redCoin = 0;
};
JSON_RECORD(InterBtnHomeReceiveData, BASE(fw::BaseNetReceiveData), wxCoin, redCoin);

// "redbag/getInterBtnFreeReward".
struct InterBtnGetReceiveData : fw::BaseNetReceiveData {
    // Has the same two keys as InterBtnHomeReceiveData but is a separate type, so a member added
    // to one reply does not appear in the other.
    int wxCoin = 0;
    int redCoin = 0;
};
JSON_RECORD(InterBtnGetReceiveData, BASE(fw::BaseNetReceiveData), wxCoin, redCoin);

// "redbag/getCashApple".
struct AppleCashCacheReceive : fw::BaseNetReceiveData {
    int redCoin = 0;
};
JSON_RECORD(AppleCashCacheReceive, BASE(fw::BaseNetReceiveData), redCoin);

// "alipay/getAliPayRTAState".
struct AlipayRTAStateNetReceiveData : fw::BaseNetReceiveData {
    int RTAState = 0;
    int RTAMoney = 0;
};
JSON_RECORD(AlipayRTAStateNetReceiveData, BASE(fw::BaseNetReceiveData), RTAState, RTAMoney);

// "alipay/drawAlipayRTA".
struct DrawAlipayRTANetReceiveData : fw::BaseNetReceiveData {
    int money = 0;
};
JSON_RECORD(DrawAlipayRTANetReceiveData, BASE(fw::BaseNetReceiveData), money);

// "alipay/signHomePage".
struct SignHomePageReceiveData : fw::BaseNetReceiveData {
    std::vector<int> showList;
    // The member name is the key, so it must stay spelled as it is; under another spelling the
    // list would just read as empty. Its length is not tied to that of showList.
    std::vector<int> drawHistroy;
};
JSON_RECORD(SignHomePageReceiveData, BASE(fw::BaseNetReceiveData), showList, drawHistroy);

// "alipay/signDrawByDay".
struct SignDrawByDayReceiveData : fw::BaseNetReceiveData {
    int money = 0;
};
JSON_RECORD(SignDrawByDayReceiveData, BASE(fw::BaseNetReceiveData), money);

struct TaskRewardStateData {
    int PassState = 0;
    int ClearState = 0;
    int PassCount = 0;
    int ClearCount = 0;
};
JSON_RECORD(TaskRewardStateData, PassState, ClearState, PassCount, ClearCount);

// "task/getRewardState": by task type.
struct TaskRewardStateReceiveData : fw::BaseNetReceiveData {
    // Look a type up with find: operator[] on a missing type would insert an entry of four zeros
    // that looks as if the server had sent it.
    std::map<int, TaskRewardStateData> rewardState;
};
JSON_RECORD(TaskRewardStateReceiveData, BASE(fw::BaseNetReceiveData), rewardState);

// "task/getReward".
struct TaskGetRewardReceiveData : fw::BaseNetReceiveData {
    // The members here name neither the tab nor the task, so the caller keeps both from its
    // RequestTaskGetRewardData.
    int wxCoin = 0;
};
JSON_RECORD(TaskGetRewardReceiveData, BASE(fw::BaseNetReceiveData), wxCoin);

// ---- declared, never returned by any request

struct AllMainCashMoneyReceiveData : fw::BaseNetReceiveData {
    // A float holds about seven significant digits, so 16777217 would read as 16777216. The
    // ecpmVal member is a double and keeps more.
    float money = 0;
    int redCoin = 0;
    int drawSum = 0;
    double ecpmVal = 0;
    std::string des;
};
JSON_RECORD(AllMainCashMoneyReceiveData, BASE(fw::BaseNetReceiveData), money, redCoin, drawSum, ecpmVal, des);

// Has no base despite its name, so it lacks the shared reply fields and cannot be passed where a
// base reply is expected.
struct CurrencyReceiveData {
    int WxCoin = 0;
    int RedCoin = 0;
    int CopperCoin = 0;
};
JSON_RECORD(CurrencyReceiveData, WxCoin, RedCoin, CopperCoin);

struct DelayCashData {
    int DelayCashTimerID = 0;
};
JSON_RECORD(DelayCashData, DelayCashTimerID);

struct DrawRedAlipayNetReceiveData : fw::BaseNetReceiveData {
    int addMoney = 0;
};
JSON_RECORD(DrawRedAlipayNetReceiveData, BASE(fw::BaseNetReceiveData), addMoney);

struct FreeEnergyReceiveData : fw::BaseNetReceiveData {
    int tiLi = 0;
    int currentTiLi = 0;
};
JSON_RECORD(FreeEnergyReceiveData, BASE(fw::BaseNetReceiveData), tiLi, currentTiLi);

// Matches BabyRewardGetReceive member for member, yet the two types do not convert into each
// other.
struct FirstRedGetReceive : fw::BaseNetReceiveData {
    int needVideo = 0;
    int freeValue = 0;
    int showHigest = 0;
};
JSON_RECORD(FirstRedGetReceive, BASE(fw::BaseNetReceiveData), needVideo, freeValue, showHigest);

struct GiftBoxDrawReceiveData : fw::BaseNetReceiveData {
    int drawSum = 0;
    int money = 0;
};
JSON_RECORD(GiftBoxDrawReceiveData, BASE(fw::BaseNetReceiveData), drawSum, money);

struct GiftBoxEndVideoReceiveData : fw::BaseNetReceiveData {
    int leftDrawCount = 0;
    int cashDay = 0;
    int leftVideoCount = 0;
    int cashMoney = 0;
    int cashVideo = 0;
    // The "endVideo" reply reads the same key as a double, so comparing the two for equality fails
    // on a fraction such as 0.1.
    float userNearestEcpm20 = 0;
    float userTotalEcpm = 0;
};
JSON_RECORD(GiftBoxEndVideoReceiveData, BASE(fw::BaseNetReceiveData), leftDrawCount, cashDay, leftVideoCount,
            cashMoney, cashVideo, userNearestEcpm20, userTotalEcpm);

struct GiftBoxHomeInfoReceiveData : fw::BaseNetReceiveData {
    int leftDrawCount = 0;
    int leftVideoCount = 0;
    // Keep this in 64 bits when copying it; an int could cut off the upper part.
    std::int64_t drawTime = 0;
    float userTotalEcpm = 0;
    int dailyVideoCount = 0;
    // The values are plain text and not GiftBoxItemData, which no record in this header has as a
    // member.
    std::map<int, std::string> list;
};
JSON_RECORD(GiftBoxHomeInfoReceiveData, BASE(fw::BaseNetReceiveData), leftDrawCount, leftVideoCount, drawTime,
            userTotalEcpm, dailyVideoCount, list);

struct GiftBoxItemData {
    int cash = 0;
    int day = 0;
    int id = 0;
    int state = 0;
    int unlock = 0;
    int video = 0;
    int videoTotal = 0;
};
JSON_RECORD(GiftBoxItemData, cash, day, id, state, unlock, video, videoTotal);

struct GiftRedReceiveData : fw::BaseNetReceiveData {
    int currentUMoney = 0;
};
JSON_RECORD(GiftRedReceiveData, BASE(fw::BaseNetReceiveData), currentUMoney);

struct NewPlayerLobbyRedReceiveData : fw::BaseNetReceiveData {
    int currentUMoney = 0;
};
JSON_RECORD(NewPlayerLobbyRedReceiveData, BASE(fw::BaseNetReceiveData), currentUMoney);

struct Des {
    std::string code;
};
JSON_RECORD(Des, code);

struct HighDrawMoneyReceiveData : fw::BaseNetReceiveData {
    // Test it before reading code; a reply without the key leaves no Des object at all.
    std::optional<Des> des;
    // This reply carries its amounts as text, while other replies read drawSum, money and
    // currentUMoney as numbers. Convert them before calculating: as text, "9" compares greater
    // than "10".
    std::string drawSum;
    std::string currentUMoney;
    std::string money;
};
JSON_RECORD(HighDrawMoneyReceiveData, BASE(fw::BaseNetReceiveData), des, drawSum, currentUMoney, money);

struct ExpState {
    int state = 0;
};
JSON_RECORD(ExpState, state);

struct HighPriceFareExpReceiveData : fw::BaseNetReceiveData {
    // Absent and sent with state 0 are different cases here, and only the optional tells them
    // apart.
    std::optional<ExpState> data;
};
JSON_RECORD(HighPriceFareExpReceiveData, BASE(fw::BaseNetReceiveData), data);

struct HighPriceHomePageReceiveData : fw::BaseNetReceiveData {
    std::string count;
    // Iteration follows the text order of the keys and not the order sent, so "10" comes before
    // "9".
    std::map<std::string, std::string> NewYearWelfareHomeMap;
};
JSON_RECORD(HighPriceHomePageReceiveData, BASE(fw::BaseNetReceiveData), count, NewYearWelfareHomeMap);

struct MoreGameBoxRewardReceiveData : fw::BaseNetReceiveData {
    int currentUMoney = 0;
};
JSON_RECORD(MoreGameBoxRewardReceiveData, BASE(fw::BaseNetReceiveData), currentUMoney);

struct MoreGameCashListReceiveData : fw::BaseNetReceiveData {
    int boxState = 0;
    // Reading an unknown key with operator[] would add it with the value 0; use find to ask
    // whether it was sent.
    std::map<std::string, int> list;
};
JSON_RECORD(MoreGameCashListReceiveData, BASE(fw::BaseNetReceiveData), boxState, list);

struct MoreGameItemData {
    int id = 0;
    std::string gameid;
    int ecpm_max = 0;
    int ecpm_min = 0;
    std::string appid;
    std::string icon;
    std::string name;
    std::string url;
};
JSON_RECORD(MoreGameItemData, id, gameid, ecpm_max, ecpm_min, appid, icon, name, url);

struct MoreGameGameListReceiveData : fw::BaseNetReceiveData {
    // Iteration runs by ascending key, so the order in which the server wrote the games is lost.
    // Nothing here checks a key against the id inside its item.
    std::map<int, MoreGameItemData> list;
};
JSON_RECORD(MoreGameGameListReceiveData, BASE(fw::BaseNetReceiveData), list);

struct MoreGameMoneyDrawReceiveData : fw::BaseNetReceiveData {
    int currentUMoney = 0;
    std::string msg;
};
JSON_RECORD(MoreGameMoneyDrawReceiveData, BASE(fw::BaseNetReceiveData), currentUMoney, msg);

struct MoreGameUpdateStateReceiveData : fw::BaseNetReceiveData {
    std::string msg;
};
JSON_RECORD(MoreGameUpdateStateReceiveData, BASE(fw::BaseNetReceiveData), msg);

struct ShareMoneyDrawReceiveData : fw::BaseNetReceiveData {
    int money = 0;
};
JSON_RECORD(ShareMoneyDrawReceiveData, BASE(fw::BaseNetReceiveData), money);

struct ShareMoneyRankItemData {
    std::string avatarUrl;
    std::string nickName;
    float num = 0;
    float money = 0;
};
JSON_RECORD(ShareMoneyRankItemData, avatarUrl, nickName, num, money);

struct ShareMoneyRankReceiveData : fw::BaseNetReceiveData {
    std::vector<ShareMoneyRankItemData> list;
    // Shares the row type with list but may differ in length, so a row index from one is not valid
    // for the other.
    std::vector<ShareMoneyRankItemData> listYes;
    int sort = 0;
    int sortYes = 0;
    int totalCountYes = 0;
    int totalCount = 0;
    // A double, while money in a row is a float. An amount such as 0.1 differs slightly between
    // the two, so do not find a row by testing them for equality.
    double sortMoney = 0;
    int sortNum = 0;
    double sortMoneyYes = 0;
    int sortNumYes = 0;
};
JSON_RECORD(ShareMoneyRankReceiveData, BASE(fw::BaseNetReceiveData), list, listYes, sort, sortYes,
            totalCountYes, totalCount, sortMoney, sortNum, sortMoneyYes, sortNumYes);

struct ShareMoneyReceiveData : fw::BaseNetReceiveData {
    // These figures are separate members and not a list, so a further one needs both a new member
    // and an entry in the JSON_RECORD line.
    double divMoneyYes100 = 0;
    double divMoneyYes200 = 0;
    double divMoneyYes300 = 0;
    double divMoney100 = 0;
    double divMoney200 = 0;
    double divMoney300 = 0;
    double rewardMoneyYes = 0;
    double rewardMoney = 0;
    int passCountYes = 0;
    int passCount = 0;
    bool isNewUser = false;
};
JSON_RECORD(ShareMoneyReceiveData, BASE(fw::BaseNetReceiveData), divMoneyYes100, divMoneyYes200,
            divMoneyYes300, divMoney100, divMoney200, divMoney300, rewardMoneyYes, rewardMoney, passCountYes,
            passCount, isNewUser);

struct RankData {
    std::string avatarUrl;
    std::string nickName;
    int dataValue = 0;
};
JSON_RECORD(RankData, avatarUrl, nickName, dataValue);

struct RankListNetReceiveData : fw::BaseNetReceiveData {
    int score = 0;
    // Wider than score, so storing it in an int would narrow it.
    std::int64_t myRank = 0;
    std::vector<RankData> list;
};
JSON_RECORD(RankListNetReceiveData, BASE(fw::BaseNetReceiveData), score, myRank, list);

struct VKSDownloadData {
    // An int like unlock above, so compare it with a number instead of assuming only 0 and 1.
    int open = 0;
    std::string appid;
    std::string downloadUrl;
};
JSON_RECORD(VKSDownloadData, open, appid, downloadUrl);

}  // namespace game
