#pragma once
// The account mirror: the client's copy of what the game server knows about the account. Runtime data
// under RuntimeDataKey::RemoteData, filled from server replies, all zero until the login reply.
#include <cstdint>

namespace game {

class GameRemoteData {
public:
    int level = 0;
    int VideoCount = 0;
    int DrawSum = 0;              // withdrawn so far, cents
    int ExtraGridState = 0;       // 1: the bar's extra slot is unlocked
    std::int64_t LoginTime = 0;   // server time of the last login, epoch ms
    std::int64_t CreateTime = 0;  // account creation, epoch ms
    double videoRevenue = 0;
    double roi = 0;
    double userNearestEcpm20 = 0;
    int ForceVideoLevel = 0;
    bool IsBind = false;
    bool IsBindAlipay = false;
    int EliminateCountByPushCashMain = 0;
    int VideoByPushCashMain = 0;
    int preMoney = 0;
    int curMoney = 0;  // red money, cents
    int preWxCoin = 0;
    int curWxCoin = 0;  // diamonds
    int drawMoney = 0;  // withdrawable, cents

    int Money() const { return curMoney; }
    // Keeps the previous value and queues MoneyChanged, also when the value is the same.
    void SetMoney(int value);

    int WxCoin() const { return curWxCoin; }
    // Keeps the previous value and queues MoneyChanged, also when the value is the same.
    void SetWxCoin(int value);

    int Level() const { return level; }
    // Queues UpdateLevel only when the level changes.
    void SetLevel(int value);

    int DrawMoney() const { return drawMoney; }
    void SetDrawMoney(int value) { drawMoney = value; }
};

}  // namespace game
