/*
 * Answers calendar questions about instants and formats instants and durations as text. The
 * calendar functions go through TickToDate, so they follow the device's time zone, while DayCount
 * and the duration formats are plain arithmetic on milliseconds. GetYMDHMS stands apart: it takes
 * date-time ticks instead of epoch milliseconds and does no zone conversion.
 */
#include "shell/util/TimeUtil.h"

#include <cmath>

#include "lang/Format.h"

namespace game {

namespace {
constexpr std::int64_t kDayMs = 86'400'000;

// Makes DayCount and IsYesterday independent of the order of their arguments.
std::int64_t Distance(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

// Whole seconds of a duration, rounded up.
std::int64_t CeilSeconds(std::int64_t time) {
    // 1 ms and 1000 ms both give 1 second, and 1001 ms gives 2, so a countdown reaches zero only
    // when no time is left.
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(time) / 1000.0));
}

std::string Pad2(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }
}  // namespace

std::int64_t TimeUtil::DateNow() { return lang::Clock::NowMs(); }

lang::DateTime TimeUtil::UnixLocalTick() { return lang::Clock::ToLocal(0); }

lang::DateTime TimeUtil::TickToDate(std::int64_t tick) { return lang::Clock::ToLocal(tick); }

bool TimeUtil::CheckDayNight(std::int64_t tick) {
    const int hour = TickToDate(tick).hour;
    // Hour 19 is included, so day lasts from 06:00 to 19:59:59.
    return hour >= 6 && hour <= 19;
}

bool TimeUtil::IsSameDay(std::int64_t lTime, std::int64_t rTime) {
    const lang::DateTime l = TickToDate(lTime);
    const lang::DateTime r = TickToDate(rTime);
    return l.year == r.year && l.month == r.month && l.day == r.day;
}

int TimeUtil::DayCount(std::int64_t lTime, std::int64_t rTime) {
    // 47 hours give 1. 23:00 and 01:00 of the next day give 0, although the dates differ.
    return static_cast<int>(Distance(lTime, rTime) / kDayMs);
}

bool TimeUtil::IsYesterday(std::int64_t lTime, std::int64_t rTime) {
    return !IsSameDay(lTime, rTime) && Distance(lTime, rTime) < 2 * kDayMs;
}

std::string TimeUtil::Padding(int value) {
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

std::string TimeUtil::GetTimeMMSS(std::int64_t time) {
    if (time < 0) time = 0;
    // Minutes are not wrapped into hours and part seconds are dropped: 3,725,900 ms gives "62:05".
    return Pad2(time / 60'000) + ":" + Pad2((time / 1000) % 60);
}

std::string TimeUtil::GetTimeHHMMSS0(std::int64_t time) {
    // Rounds up, unlike GetTimeMMSS: 3,661,001 ms counts as 3662 seconds and gives "01:01:02".
    const std::int64_t seconds = CeilSeconds(time);
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 - hours * 60;
    const std::int64_t rest = seconds % 60;
    // 36,000 seconds are ten hours, below which the hour has one digit and needs the leading zero.
    // Hours are not wrapped at 24.
    const std::string h = (seconds < 36'000 ? "0" : "") + std::to_string(hours);
    return h + ":" + Pad2(minutes) + ":" + Pad2(rest);
}

std::string TimeUtil::GetTimeHHMM0(std::int64_t time, std::string_view tagH, std::string_view tagM) {
    const std::int64_t seconds = CeilSeconds(time);
    const std::int64_t hours = seconds / 3600;
    // Only the seconds were rounded up; the minutes are cut off. 59,000 ms therefore still shows
    // 00 minutes.
    const std::int64_t minutes = (seconds / 60) % 60;
    const std::string h = (seconds < 36'000 ? "0" : "") + std::to_string(hours);
    return h + std::string(tagH) + Pad2(minutes) + std::string(tagM);
}

std::string TimeUtil::GetddHHmmss(std::int64_t timer) {
    const auto s = static_cast<int>(timer / 1000);
    std::string text;
    text.reserve(20);
    // Once a larger unit is written, the smaller ones follow even when zero, so exactly one day
    // also lists 0 hours, 0 minutes and 0 seconds. The minutes need not set the flag, because the
    // seconds depend on timer alone. Below 1000 ms the text is empty.
    bool written = false;
    if (s >= 86'400) {
        text += lang::Format("{0}天", static_cast<float>(s / 86'400));
        written = true;
    }
    if (s >= 3600 || written) {
        text += lang::Format("{0}时", static_cast<float>((s / 3600) % 24));
        written = true;
    }
    if (s >= 60 || written) text += lang::Format("{0}分", static_cast<float>((s / 60) % 60));
    if (timer >= 1000) text += lang::Format("{0}秒", static_cast<float>(s % 60));
    return text;
}

std::string TimeUtil::GetYMDHMS(std::int64_t timer, std::string_view tag1, std::string_view tagMiddle,
                                std::string_view tag2) {
    // With the tags "-", " " and ":" the result looks like "2024-03-07 09:05:00".
    const lang::DateTime d = lang::DateTime::FromTicks(timer);
    return lang::Format("{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}", d.year, tag1, Padding(d.month), tag1,
                        Padding(d.day), tagMiddle, Padding(d.hour), tag2, Padding(d.minute), tag2,
                        Padding(d.second));
}

std::string TimeUtil::GetMMDD(std::int64_t t, std::optional<std::string_view> tag) {
    const lang::DateTime d = TickToDate(t);
    // An empty tag still counts as a tag: 7 March gives "0307", and only nullopt selects the
    // Chinese form.
    if (tag) return Padding(d.month) + std::string(*tag) + Padding(d.day);
    return Padding(d.month) + "月" + Padding(d.day) + "日";
}

std::string TimeUtil::GetYYMMDD(std::int64_t t, std::optional<std::string_view> tag) {
    const lang::DateTime d = TickToDate(t);
    if (tag) return lang::Format("{0}{1}{2}{3}{4}", d.year, *tag, Padding(d.month), *tag, Padding(d.day));
    return std::to_string(d.year) + "年" + Padding(d.month) + "月" + Padding(d.day) + "日";
}

}  // namespace game
