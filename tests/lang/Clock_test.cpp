/*
 * Checks calendar arithmetic on DateTime and the conversion by Clock between epoch milliseconds
 * and local time, mostly by rendering dates as text. The ZoneTest cases depend on the TZ
 * environment variable, which belongs to the whole process, so the fixture sets it before a test
 * and resets it after. The last tests drive Clock's shared static state: the virtual time, whether
 * it is in use, and whether tick reads are held. A test that needs virtual time therefore sets it
 * first.
 */
#include "lang/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace {

using lang::Clock;
using lang::DateTime;

class ZoneTest : public ::testing::Test {
protected:
    void UseZone(const char* zone) {
        // The 1 overwrites a TZ that is already set; tzset then makes the C library read the new
        // value.
        setenv("TZ", zone, 1);
        tzset();
    }
    void SetUp() override { UseZone("Asia/Shanghai"); }
    // A test may have switched zones, and the setting would otherwise outlive it.
    void TearDown() override { UseZone("Asia/Shanghai"); }
};

std::string Show(const DateTime& d) {
    char text[64];
    // The digit after w is the day of the week, counted from Sunday as 0.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d w%d", d.year, d.month, d.day, d.hour,
                  d.minute, d.second, d.millisecond, d.dayOfWeek);
    return text;
}

TEST(DateTimeTest, TicksFollowTheManagedCalendar) {
    EXPECT_EQ(Show(DateTime::FromTicks(0)), "0001-01-01 00:00:00.000 w1");
    EXPECT_EQ(Show(DateTime::FromTicks(DateTime::UnixEpochTicks)), "1970-01-01 00:00:00.000 w4");
    // 738,951 days after 0001-01-01, times 864,000,000,000 ticks a day, gives this number; a tick
    // is thus 100 nanoseconds.
    EXPECT_EQ(DateTime::Make(2024, 3, 7).Ticks(), 638453664000000000);
    EXPECT_EQ(DateTime::Make(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);

    DateTime d = DateTime::Make(2026, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(DateTime::FromTicks(d.Ticks()), d);
    // One millisecond more carries through every field up to the year; the next line takes off
    // exactly one day.
    EXPECT_EQ(Show(d.AddMilliseconds(1)), "2027-01-01 00:00:00.000 w5");
    EXPECT_EQ(Show(d.AddMilliseconds(-86'400'000)), "2026-12-30 23:59:59.999 w3");
}

// Excess moves into the next larger field instead of being refused: month 13 is January of the
// next year, month 0 December of the one before, and 29 February 2023 becomes 1 March.
TEST(DateTimeTest, MakeCarriesFieldsOutOfRange) {
    struct Case {
        DateTime made;
        const char* shown;
    };
    const Case cases[] = {
        {DateTime::Make(2025, 13, 1), "2026-01-01 00:00:00.000 w4"},
        {DateTime::Make(2025, 0, 1), "2024-12-01 00:00:00.000 w0"},
        {DateTime::Make(2023, 2, 29), "2023-03-01 00:00:00.000 w3"},
        {DateTime::Make(2024, 2, 29), "2024-02-29 00:00:00.000 w4"},
        {DateTime::Make(2024, 1, 1, 23, 60), "2024-01-02 00:00:00.000 w2"},
        {DateTime::Make(2024, 1, 1, 0, 0, 0, -1), "2023-12-31 23:59:59.999 w0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Show(c.made), c.shown);
    EXPECT_EQ(DateTime::Make(2024, 12, 31).DayOfYear(), 366);
    // 31 + 28 + 1 in a common year; the line above counts the leap day.
    EXPECT_EQ(DateTime::Make(2023, 3, 1).DayOfYear(), 60);
}

TEST_F(ZoneTest, LocalDateOfAnInstant) {
    struct Case {
        std::int64_t ms;
        const char* shown;
    };
    // Instants before 1970 must round downward: -1 is the last millisecond of the second before,
    // shown as .999, not a negative fraction.
    const Case cases[] = {
        {0, "1970-01-01 08:00:00.000 w4"},
        {-1, "1970-01-01 07:59:59.999 w4"},
        {1'700'000'000'123, "2023-11-15 06:13:20.123 w3"},
        // 16:00 UTC is already the next day in Shanghai.
        {1'772'380'800'000, "2026-03-02 00:00:00.000 w1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(Clock::ToLocal(c.ms)), c.shown) << c.ms;
        EXPECT_EQ(Clock::FromLocal(Clock::ToLocal(c.ms)), c.ms) << c.ms;
    }
    EXPECT_EQ(Clock::UtcOffsetMs(0), 8 * 3'600'000);
}

TEST_F(ZoneTest, AnInstantBeyondTheCalendarShowsAsItsEnd) {
    // The int64 extremes matter beside the nearest neighbours, because adding a zone offset to
    // them could overflow.
    const std::int64_t beyond[] = {DateTime::MaxEpochMs + 1, std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t ms : beyond) EXPECT_EQ(Clock::ToLocal(ms), Clock::ToLocal(DateTime::MaxEpochMs)) << ms;
    const std::int64_t before[] = {DateTime::MinEpochMs - 1, std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t ms : before) EXPECT_EQ(Clock::ToLocal(ms), Clock::ToLocal(DateTime::MinEpochMs)) << ms;
    EXPECT_EQ(Clock::ToLocal(DateTime::MinEpochMs).year, 1);
    // Shanghai's offset adds the eight hours back, so this lands on the calendar's last
    // millisecond without being clamped.
    EXPECT_EQ(Show(Clock::ToLocal(DateTime::MaxEpochMs - 8 * 3'600'000)), "9999-12-31 23:59:59.999 w5");
}

TEST_F(ZoneTest, DaylightSavingChangesTheOffset) {
    UseZone("America/New_York");
    // 2024-03-10: clocks jump from 02:00 EST to 03:00 EDT (07:00 UTC).
    const std::int64_t spring = 1'710'054'000'000;
    EXPECT_EQ(Show(Clock::ToLocal(spring - 1)), "2024-03-10 01:59:59.999 w0");
    EXPECT_EQ(Show(Clock::ToLocal(spring)), "2024-03-10 03:00:00.000 w0");
    EXPECT_EQ(Clock::UtcOffsetMs(spring - 1), -5 * 3'600'000);
    // The offset is local time minus UTC, hence negative here, and it depends on the instant asked
    // about, not on the zone alone.
    EXPECT_EQ(Clock::UtcOffsetMs(spring), -4 * 3'600'000);
    // 2024-11-03: 01:30 happens twice, an hour apart.
    const std::int64_t firstHalfPast = 1'730'611'800'000;
    // This is 05:30 UTC at four hours behind; an hour later, 06:30 UTC is five hours behind and
    // reads the same. Local time alone cannot tell the two apart, so neither is converted back
    // here.
    EXPECT_EQ(Show(Clock::ToLocal(firstHalfPast)), "2024-11-03 01:30:00.000 w0");
    EXPECT_EQ(Show(Clock::ToLocal(firstHalfPast + 3'600'000)), "2024-11-03 01:30:00.000 w0");
    // A plain date converts back to its own instant.
    DateTime noon = DateTime::Make(2024, 7, 4, 12, 0, 0);
    // Noon at four hours behind is 16:00 UTC.
    EXPECT_EQ(Clock::FromLocal(noon), 1'720'108'800'000);
}

TEST_F(ZoneTest, VirtualClockIsDrivenByTheCaller) {
    Clock::SetNowMs(1'772'330'400'000);  // 2026-03-01 10:00 in Shanghai
    EXPECT_TRUE(Clock::IsVirtual());
    EXPECT_EQ(Clock::NowMs(), 1'772'330'400'000);
    EXPECT_EQ(Show(Clock::Now()), "2026-03-01 10:00:00.000 w0");
    // Local ticks carry the zone's offset.
    EXPECT_EQ(Clock::NowTicks(), DateTime::Make(2026, 3, 1, 10).Ticks());

    Clock::AdvanceMs(1'500);
    EXPECT_EQ(Clock::NowMs(), 1'772'330'401'500);
    EXPECT_EQ(Clock::NowTicks(), DateTime::Make(2026, 3, 1, 10, 0, 1, 500).Ticks());

    Clock::SetVirtual(false);
    Clock::AdvanceMs(1'000'000'000);  // no effect on the real clock
    const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    // The tolerance covers the time between the two reads, while a leaked advance of a billion
    // milliseconds, over eleven days, would far exceed it.
    EXPECT_NEAR(static_cast<double>(Clock::NowMs()), static_cast<double>(real), 1000.0);
}

// A phone's clock moves between two reads in one frame; the virtual one steps one tick per read,
// and holding it gives a coarse clock for tests of what shares a tick.
TEST_F(ZoneTest, VirtualTickReadsAreDistinctWithinAMillisecond) {
    Clock::SetNowMs(1'772'330'400'000);
    const std::int64_t first = Clock::NowTicks();
    EXPECT_EQ(first, DateTime::Make(2026, 3, 1, 10).Ticks());
    EXPECT_EQ(Clock::NowTicks(), first + 1);
    EXPECT_EQ(Clock::NowTicks(), first + 2);
    EXPECT_EQ(Clock::NowMs(), 1'772'330'400'000) << "the millisecond itself stays";
    Clock::AdvanceMs(1);
    // The steps taken within the old millisecond are dropped when time advances, so the result is
    // not two ticks further on.
    EXPECT_EQ(Clock::NowTicks(), first + DateTime::TicksPerMillisecond);

    Clock::HoldTicks(true);
    const std::int64_t held = Clock::NowTicks();
    EXPECT_EQ(Clock::NowTicks(), held);
    // Releasing the hold resumes from the held value, and the next read is one tick later.
    Clock::HoldTicks(false);
    EXPECT_EQ(Clock::NowTicks(), held + 1);
}

}  // namespace
