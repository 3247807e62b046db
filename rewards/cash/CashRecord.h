#pragma once
// The device-local withdrawal records, kept as local data under "CashRecord": per record type, the
// newest 20 records, oldest first.
#include <cstdint>
#include <map>
#include <vector>

#include "lang/Record.h"

namespace game {

// The record lists.
enum class CashRecordType : int {
    Default = 0,
    MainCash = 1,
    SpinTable = 2,
    ShareCash = 3,
    CashReward = 4,
    SignCash = 5,
    GiftBox = 6,
    TaskCash = 7,
    TryPlay = 8,
    Caishen = 9,
    Alipay = 10,
};

// One withdrawal.
struct CashLogVO {
    std::int64_t time = 0;  // epoch ms, server clock
    int money = 0;          // cents
    int type = 0;           // 0 WeChat, 1 Alipay
    bool isFalse = false;   // accepted by the server but not paid yet
    int titleType = 0;      // 1: "支付宝提现额外奖励", else "每轮提现"
};
JSON_RECORD(CashLogVO, time, money, type, isFalse, titleType);

// Keyed by the number of a CashRecordType.
using CashRecordMap = std::map<int, std::vector<CashLogVO>>;

}  // namespace game
