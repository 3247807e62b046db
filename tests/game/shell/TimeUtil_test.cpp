// Local calendar questions under pinned time zones, and the duration and date texts.
#include "shell/util/TimeUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "tests/support/World.h"

namespace {

using game::TimeUtil;

// The zone belongs to the whole process, not to a test, so TearDown sets a fixed one again and no
// test leaves New York or UTC behind for the next.
class ZoneTest : public ::testing::Test {
protected:
    static void Zone(const char* tz) {
        // The last argument overwrites a TZ that is already set. tzset then makes the C library
        // take up the new value before the next local time conversion.
        setenv("TZ", tz, 1);
        tzset();
    }
    void TearDown() override { Zone("Asia/Shanghai"); }
};

// Instants as UTC epoch ms.
constexpr std::int64_t kShanghaiLastMsOfMar1 = 1772380799999;  // 2026-03-01 23:59:59.999 +08
// One millisecond after the instant above, so the pair straddles local midnight as tightly as the
// unit allows.
constexpr std::int64_t kShanghaiMar2 = 1772380800000;          // 2026-03-02 00:00 +08 (UTC still Mar 1)
constexpr std::int64_t kShanghaiMar2At2359 = 1772467140000;    // 2026-03-02 23:59 +08

TEST_F(ZoneTest, SameDayFollowsTheLocalDateNotTheUtcDate) {
    Zone("Asia/Shanghai");
    EXPECT_FALSE(TimeUtil::IsSameDay(kShanghaiLastMsOfMar1, kShanghaiMar2));
    EXPECT_TRUE(TimeUtil::IsSameDay(kShanghaiMar2, kShanghaiMar2At2359));
    const lang::DateTime midnight = TimeUtil::TickToDate(kShanghaiMar2);
    EXPECT_EQ((std::vector<int>{midnight.year, midnight.month, midnight.day, midnight.hour}),
              (std::vector<int>{2026, 3, 2, 0}));
    // The epoch seen on a local clock: midnight UTC is 08:00 in Shanghai.
    EXPECT_EQ(TimeUtil::UnixLocalTick(), lang::DateTime::Make(1970, 1, 1, 8, 0, 0));

    Zone("UTC");  // the same instants on another device
    // In UTC the two instants are 15:59:59.999 and 16:00 on March 1, so the same pair now shares a
    // date.
    EXPECT_TRUE(TimeUtil::IsSameDay(kShanghaiLastMsOfMar1, kShanghaiMar2));
}

// The offset has to be looked up for each instant. With a fixed -5 the last pair of the table
// would read 22:59 and 23:00 on March 8 and wrongly count as one day.
TEST_F(ZoneTest, CalendarQuestionsHonourDaylightSaving) {
    Zone("America/New_York");
    struct Case {
        const char* what;
        std::int64_t left, right;
        bool sameDay;
    };
    const std::vector<Case> cases = {
        // Summer time, -4: 23:45 and 00:30 local are two dates.
        {"summer midnight", 1782877500000, 1782880200000, false},
        // The 23-hour day the clocks go forward: its first and last minute.
        {"spring-forward day", 1772946000000, 1773028740000, true},
        {"after spring-forward", 1773028740000, 1773028800000, false},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::IsSameDay(c.left, c.right), c.sameDay) << c.what;

    // 04:30 UTC less the four hours of summer time is 00:30 on July 1.
    const lang::DateTime summer = TimeUtil::TickToDate(1782880200000);
    EXPECT_EQ((std::vector<int>{summer.month, summer.day, summer.hour, summer.minute}),
              (std::vector<int>{7, 1, 0, 30}));
    EXPECT_FALSE(TimeUtil::CheckDayNight(1782899999000));  // 05:59:59 EDT
    EXPECT_TRUE(TimeUtil::CheckDayNight(1782900000000));   // 06:00:00 EDT

    // Noon to noon across the change is 23 hours: no whole day, but yesterday.
    EXPECT_EQ(TimeUtil::DayCount(1772902800000, 1772985600000), 0);
    // Yesterday is decided by calendar dates, March 7 and March 8, and not by 24 elapsed hours.
    EXPECT_TRUE(TimeUtil::IsYesterday(1772902800000, 1772985600000));
}

// Day runs from 06:00 inclusive to 20:00 exclusive, local time; the checks one second before each
// edge show which side it belongs to.
TEST_F(ZoneTest, DayNightAndDayCountsAtTheirEdges) {
    Zone("Asia/Shanghai");
    const std::int64_t mar2 = kShanghaiMar2;
    const std::int64_t hour = 3'600'000;
    EXPECT_FALSE(TimeUtil::CheckDayNight(mar2 + 6 * hour - 1000));
    EXPECT_TRUE(TimeUtil::CheckDayNight(mar2 + 6 * hour));
    EXPECT_TRUE(TimeUtil::CheckDayNight(mar2 + 20 * hour - 1000));
    EXPECT_FALSE(TimeUtil::CheckDayNight(mar2 + 20 * hour));

    // From 23:00 on March 1 to 22:00 on March 2 is 23 hours. DayCount counts full spans of 24
    // hours, so the change of date adds nothing.
    EXPECT_EQ(TimeUtil::DayCount(mar2 - hour, mar2 + 22 * hour), 0);
    // The later instant comes first here and the count is still positive: 49 hours hold two whole
    // days.
    EXPECT_EQ(TimeUtil::DayCount(mar2 + 49 * hour, mar2), 2);
    // The order of the arguments doesn't matter here either: 47 hours after midnight is 23:00 on
    // March 3, the date next to March 2. At 48 hours the dates are two apart, and at 23 hours they
    // are the same.
    EXPECT_TRUE(TimeUtil::IsYesterday(mar2 + 47 * hour, mar2));
    EXPECT_FALSE(TimeUtil::IsYesterday(mar2, mar2 + 48 * hour));
    EXPECT_FALSE(TimeUtil::IsYesterday(mar2, mar2 + 23 * hour));
}

// The world is created first because it sets the clock that DateNow reads; before any frame has
// run, that clock stands at StartMs.
TEST(TimeUtil, DateNowIsTheDeviceClock) {
    testsupport::World world;
    EXPECT_EQ(TimeUtil::DateNow(), world.StartMs());
    world.Step(3);
    EXPECT_EQ(TimeUtil::DateNow(), lang::Clock::NowMs());
}

TEST(TimeUtil, DurationTexts) {
    struct Case {
        std::string got, want;
    };
    // Rounding differs between the formats. GetTimeMMSS cuts 59,999 ms down to 59 seconds, while
    // GetTimeHHMMSS0 rounds 59,001 ms up to a full minute. The largest unit doesn't wrap, so 3,725
    // s gives 62 minutes and 90,000 s gives 25 hours. GetddHHmmss drops leading zero units but
    // keeps zeros after the first one shown, and gives an empty text below one second.
    const std::vector<Case> cases = {
        {TimeUtil::Padding(0), "00"},
        {TimeUtil::Padding(7), "07"},
        {TimeUtil::Padding(10), "10"},
        {TimeUtil::GetTimeMMSS(3'725'000), "62:05"},
        {TimeUtil::GetTimeMMSS(-5'000), "00:00"},
        {TimeUtil::GetTimeMMSS(59'999), "00:59"},
        {TimeUtil::GetTimeHHMMSS0(1), "00:00:01"},
        {TimeUtil::GetTimeHHMMSS0(59'001), "00:01:00"},
        {TimeUtil::GetTimeHHMMSS0(36'000'000), "10:00:00"},
        {TimeUtil::GetTimeHHMM0(5'400'000, "时", "分"), "01时30分"},
        {TimeUtil::GetTimeHHMM0(90'000'000, ":", ""), "25:00"},
        {TimeUtil::GetddHHmmss(999), ""},
        {TimeUtil::GetddHHmmss(59'000), "59秒"},
        {TimeUtil::GetddHHmmss(3'600'000), "1时0分0秒"},
        {TimeUtil::GetddHHmmss(90'061'000), "1天1时1分1秒"},
        {TimeUtil::GetddHHmmss(86'405'000), "1天0时0分5秒"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(ZoneTest, DateTexts) {
    Zone("Asia/Shanghai");
    const std::int64_t mar7 = 1709742600000;  // 2024-03-07 00:30 +08, still Mar 6 in UTC
    EXPECT_EQ(TimeUtil::GetYYMMDD(mar7, "-"), "2024-03-07");
    // Without a separator the year, month and day signs are used.
    EXPECT_EQ(TimeUtil::GetYYMMDD(mar7), "2024年03月07日");
    EXPECT_EQ(TimeUtil::GetMMDD(mar7, "/"), "03/07");
    EXPECT_EQ(TimeUtil::GetMMDD(mar7), "03月07日");
    // Date-time ticks are taken as they are, with no zone.
    const std::int64_t ticks = lang::DateTime::Make(2024, 3, 7, 9, 5, 3).Ticks();
    // Were the +8 of the zone applied, the hour would read 17 instead of 09.
    EXPECT_EQ(TimeUtil::GetYMDHMS(ticks, "-", " ", ":"), "2024-03-07 09:05:03");
}

}  // namespace
