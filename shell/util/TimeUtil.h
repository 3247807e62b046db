#pragma once
// The device clock and local calendar questions. Times are epoch milliseconds; calendar questions
// read the device's local time zone (TZ) with its rules at the instant asked about, daylight saving
// included.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lang/Clock.h"

namespace game {

class TimeUtil {
public:
    // The device clock, epoch ms.
    static std::int64_t DateNow();
    // 1970-01-01 00:00 UTC as a local date-time.
    static lang::DateTime UnixLocalTick();
    // The local date-time of an instant.
    static lang::DateTime TickToDate(std::int64_t tick);
    // True ("day") for local hours 6 to 19.
    static bool CheckDayNight(std::int64_t tick);
    static bool IsSameDay(std::int64_t lTime, std::int64_t rTime);
    // Whole 24-hour spans between the two, not calendar days.
    static int DayCount(std::int64_t lTime, std::int64_t rTime);
    // Different local dates less than 48 hours apart.
    static bool IsYesterday(std::int64_t lTime, std::int64_t rTime);

    // 7 -> "07", 12 -> "12".
    static std::string Padding(int value);
    // Durations in ms.
    static std::string GetTimeMMSS(std::int64_t time);
    static std::string GetTimeHHMMSS0(std::int64_t time);
    static std::string GetTimeHHMM0(std::int64_t time, std::string_view tagH, std::string_view tagM);
    static std::string GetddHHmmss(std::int64_t timer);
    // timer: date-time ticks (100 ns since 0001-01-01), taken as they are, with no zone conversion.
    static std::string GetYMDHMS(std::int64_t timer, std::string_view tag1, std::string_view tagMiddle,
                                 std::string_view tag2);
    // The local date of t; with no tag, in Chinese ("03月07日", "2024年03月07日").
    static std::string GetMMDD(std::int64_t t, std::optional<std::string_view> tag = std::nullopt);
    static std::string GetYYMMDD(std::int64_t t, std::optional<std::string_view> tag = std::nullopt);
};

}  // namespace game
