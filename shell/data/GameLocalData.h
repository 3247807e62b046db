#pragma once
// The device's own counters and flags, kept as local data under LocalDataKey::GameLocalData. Field
// names are the keys in the save file; a file written before a field existed loads it as 0 or false.
#include <cstdint>

#include "lang/Record.h"

namespace game {

class GameLocalData {
public:
    int DailyOnLineTime = 0;  // seconds online today
    bool HaveSecondDayFirstLogin = false;
    std::int64_t loginTime = 0;  // epoch ms at which the current local day was first seen
    int PushSignByVideoCount = 0;
    int AliRTAResult = 0;
    std::int64_t MainAlipayCashStamp = 0;
    int SmallCashShowCNT = 0;
    bool TodaySignShowed = false;
    int ForceEliminateRedVideoCount = 0;
    int reduceCashLevel = 0;

    // What starts again each local day.
    void ResetDailyData() {
        DailyOnLineTime = 0;
        PushSignByVideoCount = 0;
        SmallCashShowCNT = 0;
        TodaySignShowed = false;
    }
    void Reset() {}
};
JSON_RECORD(GameLocalData, DailyOnLineTime, HaveSecondDayFirstLogin, loginTime, PushSignByVideoCount,
            AliRTAResult, MainAlipayCashStamp, SmallCashShowCNT, TodaySignShowed, ForceEliminateRedVideoCount,
            reduceCashLevel);

}  // namespace game
