/*
 * Works out whether daylight saving holds at a moment and shifts the time by the matching bias.
 * Both conversions go through `getBias`, which compares clock readings with the zone's two yearly
 * transitions. Going from UTC, it is given the moment as seen on a standard and on a daylight
 * clock; going from local time, there is only one reading to give.
 */
#include "system/time/TimeZoneRules.h"

#include "system/time/FileTime.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace vimo::win32 {

namespace {

int getTransitionDay(int year, const SYSTEMTIME& rule) noexcept {
    namespace chrono = std::chrono;
    const chrono::year_month month = chrono::year(year) / rule.wMonth;
    const chrono::weekday weekday(rule.wDayOfWeek);
    const chrono::sys_days first(month / weekday[1]);
    const chrono::sys_days last(month / weekday[chrono::last]);
    // A fifth occurrence may fall into the next month, so the last one caps it. For the last
    // Sunday of April 2024 the first is the 7th, four weeks on is 5 May, and the result is the
    // 28th.
    const chrono::sys_days named = first + chrono::weeks(std::max(rule.wDay - 1, 0));
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(std::min(named, last)).day()));
}

/// The minutes from local time to UTC, given one moment as a clock on standard time and one on daylight time show it.
LONG getBias(const TIME_ZONE_INFORMATION& zone, std::int64_t standardClock, std::int64_t daylightClock) noexcept {
    const std::optional<SYSTEMTIME> standard = microsSince1900ToSystemTime(standardClock);
    const std::optional<SYSTEMTIME> daylight = microsSince1900ToSystemTime(daylightClock);
    // Month 0 in the rule means that the zone has no daylight saving.
    if (zone.DaylightDate.wMonth == 0 || !standard || !daylight)
        return zone.Bias;

    // Around New Year, the clock that is ahead has passed every transition of the other's year.
    const bool begun =
        standard->wYear > daylight->wYear || compareWithTransitionRule(*standard, zone.DaylightDate) >= 0;
    // The rules give the start of daylight time in standard time and its end in daylight time,
    // hence a different clock for each test.
    const bool ended =
        standard->wYear < daylight->wYear || compareWithTransitionRule(*daylight, zone.StandardDate) >= 0;
    // With a start in October and an end in April, January has neither begun nor ended and counts
    // as daylight time; July has ended but not begun and does not.
    const bool spansNewYear = zone.DaylightDate.wMonth >= zone.StandardDate.wMonth;
    const bool inDaylightTime = spansNewYear ? begun || !ended : begun && !ended;
    return zone.Bias + (inDaylightTime ? zone.DaylightBias : zone.StandardBias);
}

} // namespace

int compareWithTransitionRule(const SYSTEMTIME& time, const SYSTEMTIME& rule) noexcept {
    // Other months are settled first, so the transition day is computed only for the rule's own
    // month.
    if (time.wMonth != rule.wMonth)
        return time.wMonth < rule.wMonth ? -1 : 1;
    const std::array<int, 5> moment = {time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds};
    const std::array<int, 5> transition = {getTransitionDay(time.wYear, rule), rule.wHour, rule.wMinute, 0, 0};
    return (moment > transition) - (moment < transition);
}

std::int64_t utcToLocalByRules(std::int64_t utc, const TIME_ZONE_INFORMATION& zone) noexcept {
    if (!microsSince1900ToSystemTime(utc))
        return utc;
    const auto shifted = [utc](LONG bias) { return utc - bias * kMicrosPerMinute; };
    // With a bias of -60 and a daylight bias of -60, 12:00 UTC in July reads 13:00 on the standard
    // clock and 14:00 on the daylight one. Daylight time holds, the total is -120, and the result
    // is 14:00.
    return shifted(getBias(zone, shifted(zone.Bias + zone.StandardBias), shifted(zone.Bias + zone.DaylightBias)));
}

std::int64_t localToUTCByRules(std::int64_t local, const TIME_ZONE_INFORMATION& zone) noexcept {
    if (!microsSince1900ToSystemTime(local))
        return local;
    // A local time that occurs twice when daylight time ends is taken as the first pass, still in
    // daylight time.
    return local + getBias(zone, local, local) * kMicrosPerMinute;
}

} // namespace vimo::win32
