#pragma once
// The device clock and a plain calendar date-time.
//
// The clock runs either on the system clock (real mode) or on a virtual time that tests and the
// engine's fixed-delta runs drive (virtual mode). Local date and time follow the process's time zone
// (TZ, read again on every conversion, so a test may setenv("TZ") and call tzset()).
#include <cstdint>

namespace lang {

// A calendar date and time on the proleptic Gregorian calendar, with no zone of its own.
// Ticks count 100-ns steps since 0001-01-01 00:00, the managed date-time's own tick count.
struct DateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 1;  // 0 Sunday .. 6 Saturday; derived from the date, ignored on input

    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;
    // Ticks of 1970-01-01 00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // The calendar's ends as epoch milliseconds: 0001-01-01 00:00 and 9999-12-31 23:59:59.999.
    static constexpr std::int64_t MinEpochMs = -62'135'596'800'000;
    static constexpr std::int64_t MaxEpochMs = 253'402'300'799'999;

    // Fields out of range carry over (month 13 is January of the next year, minute 60 the next hour).
    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);
    static DateTime FromTicks(std::int64_t ticks);

    std::int64_t Ticks() const;  // sub-millisecond ticks are not kept by the fields
    DateTime AddMilliseconds(std::int64_t ms) const;
    int DayOfYear() const;  // 1..366

    bool operator==(const DateTime&) const = default;
};

class Clock {
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t NowMs();
    // The local date and time now, in 100-ns ticks since 0001-01-01 (local wall-clock ticks). On the
    // virtual clock successive reads within one millisecond are distinct, one tick apart, as a real
    // clock's are; the millisecond itself is not moved.
    static std::int64_t NowTicks();
    // The local date and time now.
    static DateTime Now();

    // The local calendar date-time of an instant.
    static DateTime ToLocal(std::int64_t epochMs);
    // The instant of a local calendar date-time. A local time that falls into a daylight-saving gap or
    // overlap is resolved the way the C library's mktime resolves it.
    static std::int64_t FromLocal(const DateTime& local);
    // The local zone's offset from UTC at an instant, in milliseconds (east positive).
    static std::int64_t UtcOffsetMs(std::int64_t epochMs);

    // Virtual mode: the clock stands still until SetNowMs or AdvanceMs moves it. Switching it on
    // starts from the current real time.
    static void SetVirtual(bool on);
    static bool IsVirtual();
    // Sets the virtual time, switching to virtual mode.
    static void SetNowMs(std::int64_t epochMs);
    // Moves the virtual time on; does nothing in real mode.
    static void AdvanceMs(std::int64_t ms);
    // Virtual mode: while held, tick reads within one millisecond all give the same value, as a
    // coarse clock's would (for tests of what shares a tick).
    static void HoldTicks(bool held);
};

}  // namespace lang
