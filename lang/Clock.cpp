/*
 * Converts between epoch milliseconds, 100-ns ticks and calendar fields, and tells the time from
 * either the system clock or a settable virtual one. Calendar work passes through a day count
 * since 0001-01-01: TicksOf folds fields into ticks, and FromTicks unfolds ticks into normalized
 * fields. Zone rules come from the C library, through localtime_r and mktime. The virtual clock is
 * a pair of atomics plus a mutex-guarded read counter, which gives only tick reads their offsets
 * within a millisecond.
 */
#include "lang/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

namespace lang {

namespace {

// Rounds down where the built-in division rounds toward zero: FloorDiv(-1, 1000) is -1, not 0.
// Times before an epoch therefore fall in the right second, day or era, with a remainder that is
// not negative.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 0001-01-01 of a civil date (month 1..12, day may overflow).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // The year is taken to start in March, which puts the leap day at its very end; January and
    // February count with the year before.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // The 153/5 term gives the days before a month counted from March: for May it is (153 * 2 + 2)
    // / 5 = 61, March's 31 plus April's 30.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era * 146097 + doe - 719468 is days since 1970-01-01; 719162 days lie between 0001-01-01 and it.
    return era * 146097 + doe - 719468 + 719162;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    const std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999, which gives year 399; undivided leap days would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    // Month 13 has m0 = 12 and becomes month 1 of the next year; month 0 has m0 = -1 and becomes
    // month 12 of the year before.
    const std::int64_t y = year + FloorDiv(m0, 12);
    const int m = static_cast<int>(m0 - FloorDiv(m0, 12) * 12) + 1;
    std::int64_t ticks = (DaysFromCivil(y, m, 1) + day - 1) * DateTime::TicksPerDay;
    ticks += static_cast<std::int64_t>(hour) * 3600 * DateTime::TicksPerSecond;
    ticks += static_cast<std::int64_t>(minute) * 60 * DateTime::TicksPerSecond;
    ticks += static_cast<std::int64_t>(second) * DateTime::TicksPerSecond;
    ticks += static_cast<std::int64_t>(millisecond) * DateTime::TicksPerMillisecond;
    return ticks;
}

// gVirtualMs counts only while this is set. SetVirtual and SetNowMs store the time before raising
// the flag, so a reader that sees the flag does not see an older time.
std::atomic<bool> gVirtual{false};
std::atomic<std::int64_t> gVirtualMs{0};

// Successive tick reads on the virtual clock step on by one tick within a millisecond, as a real
// clock's reads do; a test of the same-tick rule may hold them still.
struct TickReads {
    std::mutex mutex;
    std::int64_t ms = 0;
    std::int64_t next = 0;  // the offset of the next read within ms
    bool held = false;
};
// Allocated once and not freed, so the mutex still exists for calls made while static objects are
// being destroyed.
TickReads& Reads() {
    static TickReads* reads = new TickReads();
    return *reads;
}

std::int64_t VirtualNow100ns() {
    const std::int64_t ms = gVirtualMs.load(std::memory_order_acquire);
    auto& r = Reads();
    std::lock_guard lock(r.mutex);
    // AdvanceMs and SetVirtual leave this counter alone, so a changed millisecond is noticed here
    // and starts again at offset 0.
    if (r.ms != ms) {
        r.ms = ms;
        r.next = 0;
    }
    std::int64_t offset = r.next;
    if (r.held) {
        // The value of the last read, which the next free read then passes.
        offset = r.next > 0 ? r.next - 1 : 0;
        if (r.next == 0) r.next = 1;
    } else if (r.next + 1 < DateTime::TicksPerMillisecond) {
        // Stops at offset 9999 so that reads do not spill into the next millisecond; further reads
        // repeat that value.
        ++r.next;
    }
    return ms * DateTime::TicksPerMillisecond + offset;
}

std::int64_t RealNow100ns() {
    using namespace std::chrono;
    return duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
               system_clock::now().time_since_epoch())
        .count();
}

bool LocalTm(std::int64_t epochSeconds, std::tm& out) {
    tzset();  // picks up a TZ changed since the last conversion
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    return localtime_r(&t, &out) != nullptr;
}

}  // namespace

DateTime DateTime::Make(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The trip through ticks is what carries fields over and fills in dayOfWeek.
    return FromTicks(TicksOf(year, month, day, hour, minute, second, millisecond));
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    DateTime d;
    std::int64_t days = FloorDiv(ticks, TicksPerDay);
    std::int64_t rest = ticks - days * TicksPerDay;
    CivilFromDays(days, d.year, d.month, d.day);
    std::int64_t ms = rest / TicksPerMillisecond;
    d.millisecond = static_cast<int>(ms % 1000);
    d.second = static_cast<int>(ms / 1000 % 60);
    d.minute = static_cast<int>(ms / 60'000 % 60);
    d.hour = static_cast<int>(ms / 3'600'000);
    // Day 0 (0001-01-01) was a Monday.
    d.dayOfWeek = static_cast<int>((days % 7 + 7 + 1) % 7);
    return d;
}

std::int64_t DateTime::Ticks() const { return TicksOf(year, month, day, hour, minute, second, millisecond); }

DateTime DateTime::AddMilliseconds(std::int64_t ms) const {
    return FromTicks(Ticks() + ms * TicksPerMillisecond);
}

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

std::int64_t Clock::NowMs() {
    if (gVirtual.load(std::memory_order_acquire)) return gVirtualMs.load(std::memory_order_acquire);
    return FloorDiv(RealNow100ns(), DateTime::TicksPerMillisecond);
}

std::int64_t Clock::NowTicks() {
    const std::int64_t utc100ns = gVirtual.load(std::memory_order_acquire) ? VirtualNow100ns() : RealNow100ns();
    std::int64_t ms = FloorDiv(utc100ns, DateTime::TicksPerMillisecond);
    // The offset belongs to the instant being read, so these ticks jump with the wall clock when
    // daylight saving starts or ends.
    return DateTime::UnixEpochTicks + utc100ns + UtcOffsetMs(ms) * DateTime::TicksPerMillisecond;
}

DateTime Clock::Now() { return ToLocal(NowMs()); }

DateTime Clock::ToLocal(std::int64_t epochMs) {
    // A time beyond the calendar's ends (a server's figure may be anything) shows as the nearest end,
    // rather than overflowing the tick arithmetic.
    epochMs = std::clamp(epochMs, DateTime::MinEpochMs, DateTime::MaxEpochMs);
    std::int64_t seconds = FloorDiv(epochMs, 1000);
    std::tm tm{};
    // When the C library cannot convert the instant, its UTC date and time are returned.
    if (!LocalTm(seconds, tm))
        return DateTime::FromTicks(DateTime::UnixEpochTicks + epochMs * DateTime::TicksPerMillisecond);
    DateTime d = DateTime::Make(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                tm.tm_sec, static_cast<int>(epochMs - seconds * 1000));
    return d;
}

std::int64_t Clock::FromLocal(const DateTime& local) {
    // Normalizes first because std::tm has no milliseconds: 1500 ms must already have become one
    // more second and 500 ms.
    DateTime n = DateTime::Make(local.year, local.month, local.day, local.hour, local.minute, local.second,
                                local.millisecond);
    std::tm tm{};
    tm.tm_year = n.year - 1900;
    tm.tm_mon = n.month - 1;
    tm.tm_mday = n.day;
    tm.tm_hour = n.hour;
    tm.tm_min = n.minute;
    tm.tm_sec = n.second;
    tm.tm_isdst = -1;
    tzset();
    std::time_t t = std::mktime(&tm);
    return static_cast<std::int64_t>(t) * 1000 + n.millisecond;
}

std::int64_t Clock::UtcOffsetMs(std::int64_t epochMs) {
    std::tm tm{};
    if (!LocalTm(FloorDiv(epochMs, 1000), tm)) return 0;
    return static_cast<std::int64_t>(tm.tm_gmtoff) * 1000;
}

void Clock::SetVirtual(bool on) {
    if (on == gVirtual.load(std::memory_order_acquire)) return;
    if (on)
        gVirtualMs.store(FloorDiv(RealNow100ns(), DateTime::TicksPerMillisecond), std::memory_order_release);
    gVirtual.store(on, std::memory_order_release);
}

void Clock::HoldTicks(bool held) {
    auto& r = Reads();
    std::lock_guard lock(r.mutex);
    r.held = held;
}

bool Clock::IsVirtual() { return gVirtual.load(std::memory_order_acquire); }

void Clock::SetNowMs(std::int64_t epochMs) {
    {
        // Needed when the time is set to the millisecond it already shows: VirtualNow100ns would
        // see no change and go on counting instead of starting at offset 0.
        auto& r = Reads();
        std::lock_guard lock(r.mutex);
        r.ms = epochMs;
        r.next = 0;
    }
    gVirtualMs.store(epochMs, std::memory_order_release);
    gVirtual.store(true, std::memory_order_release);
}

void Clock::AdvanceMs(std::int64_t ms) {
    if (!gVirtual.load(std::memory_order_acquire)) return;
    gVirtualMs.fetch_add(ms, std::memory_order_acq_rel);
}

}  // namespace lang
