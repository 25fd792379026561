/*
 * Reads the clock and the time zone from Windows and converts between time values, broken-down
 * records and text. Zone conversions go through kernel functions that the constructor looks up;
 * for time values, the rules in TimeZoneRules step in when such a function is missing or fails. A
 * local breakdown is made by adding the zone's offset to the value and breaking the sum down as if
 * it were UTC. Failures come back as zeros, empty text or the unchanged input.
 */
#include "system/time/CTimeManager.h"

#include "core/win32/CLibrary.h"
#include "core/win32/SystemCalls.h"
#include "system/time/FileTime.h"
#include "system/time/TimeZoneRules.h"

#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace vimo::win32 {

namespace {

constexpr std::int64_t kMicrosPerMilli = 1000;

// The lookup happens at run time because a static import of a function that this Windows lacks
// would keep the program from starting.
template <class Function>
Function* findInKernel(bool supported, const char* name) noexcept {
    return supported ? findFunction<Function>(L"kernel32.dll", name) : nullptr;
}

std::int64_t toMicros(std::int64_t millis) noexcept {
    // Clamping keeps the product from overflowing. A clamped value lies far beyond the calendar of
    // Windows, so it still breaks down into zeros and not into a wrong date.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / kMicrosPerMilli;
    return std::clamp(millis, -kLimit, kLimit) * kMicrosPerMilli;
}

/// What a SYSTEMTIME cannot hold of a value. It is never negative, not even before 1900.
int getMicrosecond(std::int64_t time) noexcept {
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1 +
    // 1000 = 999, which fits the SYSTEMTIME of that moment, 23:59:59.999 on the last day of 1899.
    return static_cast<int>((time % kMicrosPerMilli + kMicrosPerMilli) % kMicrosPerMilli);
}

/// In whole seconds.
DateTimeRecord toRecord(const SYSTEMTIME& time) noexcept {
    return {.year = time.wYear,
            .month = time.wMonth,
            .day = time.wDay,
            .hour = time.wHour,
            .minute = time.wMinute,
            .second = time.wSecond,
            .dayOfWeek = time.wDayOfWeek};
}

// The day of the week may stay 0 because Windows ignores it when it converts a SYSTEMTIME. The
// record's microseconds have no place here and are dropped.
SYSTEMTIME toSystemTime(const DateTimeRecord& record) noexcept {
    return {.wYear = static_cast<WORD>(record.year),
            .wMonth = static_cast<WORD>(record.month),
            .wDayOfWeek = 0,
            .wDay = static_cast<WORD>(record.day),
            .wHour = static_cast<WORD>(record.hour),
            .wMinute = static_cast<WORD>(record.minute),
            .wSecond = static_cast<WORD>(record.second),
            .wMilliseconds = static_cast<WORD>(record.millisecond)};
}

/// UTC when Windows does not tell.
TIME_ZONE_INFORMATION readZone() noexcept {
    TIME_ZONE_INFORMATION zone{};
    return GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID ? zone : TIME_ZONE_INFORMATION{};
}

/// Sends a value through one of the zone conversions of Windows; nothing if that is missing or fails.
template <class Conversion>
std::optional<std::int64_t> convert(Conversion* conversion, const TIME_ZONE_INFORMATION* zone, std::int64_t time) {
    const std::optional<SYSTEMTIME> from = microsSince1900ToSystemTime(time);
    SYSTEMTIME to;
    if (!conversion || !from || !conversion(zone, &*from, &to))
        return std::nullopt;
    // With the microseconds lost, an offset of an hour would come out as 59 minutes.
    const std::optional<std::int64_t> result = systemTimeToMicrosSince1900(to);
    return result ? std::optional(*result + getMicrosecond(time)) : std::nullopt;
}

// After a conversion only the fields that `toRecord` sets are filled, and milliseconds and zone
// fields are 0. Without one, the input comes back with all its fields.
template <class Conversion>
DateTimeRecord convert(Conversion* conversion, const TIME_ZONE_INFORMATION* zone, const DateTimeRecord& record) {
    const SYSTEMTIME from = toSystemTime(record);
    SYSTEMTIME to;
    return conversion && conversion(zone, &from, &to) ? toRecord(to) : record;
}

// One pointer type serves dates and times, since GetDateFormatW and GetTimeFormatW have the same
// signature. The first call, without a buffer, only asks for the length.
String format(decltype(GetDateFormatW)* function, DWORD flags, std::int64_t time) {
    const std::optional<SYSTEMTIME> parts = microsSince1900ToSystemTime(time);
    const int size = parts ? function(LOCALE_USER_DEFAULT, flags, &*parts, nullptr, nullptr, 0) : 0;
    if (size <= 0)
        return String::empty();
    std::wstring text(size, L'\0');
    if (!function(LOCALE_USER_DEFAULT, flags, &*parts, nullptr, text.data(), size))
        return String::empty();
    // The length includes the terminating null, so the copy is taken from `c_str()`, which ends
    // there, and not from the whole string.
    return String::copyOf(text.c_str());
}

} // namespace

CTimeManager::CTimeManager()
    : m_localToUTC(findInKernel<decltype(TzSpecificLocalTimeToSystemTime)>(isWindowsVersionAtLeast(5, 1),
                                                                           "TzSpecificLocalTimeToSystemTime")),
      m_utcToLocal(
          findInKernel<decltype(SystemTimeToTzSpecificLocalTime)>(isWindowsNT(), "SystemTimeToTzSpecificLocalTime")),
      m_getZoneOfYear(findInKernel<decltype(GetTimeZoneInformationForYear)>(isWindowsVersionAtLeast(6, 0),
                                                                            "GetTimeZoneInformationForYear")),
      m_getDynamicZone(findInKernel<decltype(GetDynamicTimeZoneInformation)>(isWindowsVersionAtLeast(6, 0),
                                                                             "GetDynamicTimeZoneInformation")) {}

std::int64_t CTimeManager::getCurrentTimeMillis() const {
    return getCurrentTime() / kMicrosPerMilli;
}

std::int64_t CTimeManager::getCurrentTime() const {
    FILETIME now{};
    CoFileTimeNow(&now);
    return fileTimeToMicrosSince1900(now);
}

DateTimeRecord CTimeManager::getLocalDateTime() const {
    // The offset is the difference of two clock readings. If local time reads 14:00:00.000 and
    // UTC, read a moment later, 12:00:00.005, the difference is 119.9999 minutes; rounding makes
    // that 120, where cutting would give 119.
    SYSTEMTIME local;
    SYSTEMTIME utc;
    GetLocalTime(&local);
    GetSystemTime(&utc);
    const std::int64_t offset =
        systemTimeToMicrosSince1900(local).value_or(0) - systemTimeToMicrosSince1900(utc).value_or(0);

    DateTimeRecord record = toRecord(local);
    // Rounded, because the clock moves on between the two readings.
    record.zoneMinutes = static_cast<int>(std::lround(static_cast<double>(offset) / kMicrosPerMinute));
    // `zoneOffset` and `appliedOffset` stay 0 here; `toLocalDateTime` is what fills them.
    return record;
}

DateTimeRecord CTimeManager::getUTCDateTime() const {
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    return toRecord(utc);
}

DateTimeRecord CTimeManager::localToUTC(const DateTimeRecord& local) const {
    // A null zone makes Windows use the one that is currently active.
    return convert(m_localToUTC, nullptr, local);
}

DateTimeRecord CTimeManager::utcToLocal(const DateTimeRecord& utc) const {
    TIME_ZONE_INFORMATION zone{};
    // If the rules of the record's year cannot be read, the null pointer selects the currently
    // active zone instead.
    return convert(m_utcToLocal, readZoneOfYear(static_cast<WORD>(utc.year), zone) ? &zone : nullptr, utc);
}

bool CTimeManager::readZoneOfYear(WORD year, TIME_ZONE_INFORMATION& zone) const {
    DYNAMIC_TIME_ZONE_INFORMATION current{};
    // The order matters: the first call must fill `current` before the second reads it. `zone` is
    // meaningful only when the result is true.
    return m_getDynamicZone && m_getZoneOfYear && m_getDynamicZone(&current) != TIME_ZONE_ID_INVALID &&
           m_getZoneOfYear(year, &current, &zone);
}

DateTimeRecord CTimeManager::toLocalDateTimeMillis(std::int64_t millis) const {
    return toLocalDateTime(toMicros(millis));
}

DateTimeRecord CTimeManager::toLocalDateTime(std::int64_t time) const {
    // At value 0, in a zone that is an hour ahead at that moment, the offset is 3,600,000,000: the
    // record shows 01:00 on 1900-01-01 and `zoneMinutes` is 60. Outside the calendar the offset is
    // 0 and the date fields are zeros, but `zoneOffset` is still set.
    const std::int64_t offset = getUTCOffsetAt(time);
    DateTimeRecord record = toUTCDateTime(time + offset);
    record.zoneMinutes = static_cast<int>(offset / kMicrosPerMinute);
    record.zoneOffset = getTimeZoneOffset();
    record.appliedOffset = offset;
    return record;
}

DateTimeRecord CTimeManager::toUTCDateTimeMillis(std::int64_t millis) const {
    return toUTCDateTime(toMicros(millis));
}

DateTimeRecord CTimeManager::toUTCDateTime(std::int64_t time) const {
    const std::optional<SYSTEMTIME> parts = microsSince1900ToSystemTime(time);
    if (!parts)
        return {};
    DateTimeRecord record = toRecord(*parts);
    record.millisecond = parts->wMilliseconds;
    record.microsecond = getMicrosecond(time);
    return record;
}

std::int64_t CTimeManager::fromLocalDateTime(DateTimeRecord local) const {
    const std::optional<std::int64_t> time = systemTimeToMicrosSince1900(toSystemTime(local));
    // For 12:00 in a zone two hours ahead, the record is first read as 12:00 UTC, the offset at
    // that moment is taken off, and 10:00 UTC remains. The record's own zone fields and its
    // microseconds play no part.
    return time ? *time - getUTCOffsetAt(*time) : 0;
}

std::int64_t CTimeManager::fromLocalDateTimeMillis(DateTimeRecord local) const {
    return fromLocalDateTime(local) / kMicrosPerMilli;
}

std::int64_t CTimeManager::fromUTCDateTimeMillis(DateTimeRecord& utc) const {
    return fromUTCDateTime(utc) / kMicrosPerMilli;
}

std::int64_t CTimeManager::fromUTCDateTime(DateTimeRecord& utc) const {
    const std::optional<std::int64_t> time = systemTimeToMicrosSince1900(toSystemTime(utc));
    if (!time)
        return 0;
    // The weekday is found by breaking the value down again, so whatever the caller had stored
    // there is replaced. For a date that does not exist the record is left untouched.
    utc.dayOfWeek = toUTCDateTime(*time).dayOfWeek;
    return *time;
}

std::int64_t CTimeManager::getTimeZoneOffset() const {
    // Windows counts the bias from local time to UTC, the opposite direction, hence the sign: a
    // bias of -60 gives an offset of +60 minutes.
    return -readZone().Bias * kMicrosPerMinute;
}

std::int64_t CTimeManager::getUTCOffsetAt(std::int64_t time) const {
    // The offset is 0 for a value outside the calendar, since `utcToLocal` returns such a value
    // unchanged.
    return utcToLocal(time) - time;
}

std::int64_t CTimeManager::utcToLocal(std::int64_t time) const {
    const std::optional<std::int64_t> local = convert(m_utcToLocal, nullptr, time);
    return local ? *local : utcToLocalByRules(time, readZone());
}

std::int64_t CTimeManager::localToUTC(std::int64_t time) const {
    // The zone is read once, so that the call to Windows and the fallback go by the same rules.
    const TIME_ZONE_INFORMATION zone = readZone();
    const std::optional<std::int64_t> utc = convert(m_localToUTC, &zone, time);
    return utc ? *utc : localToUTCByRules(time, zone);
}

String CTimeManager::formatDate(std::int64_t time) const {
    return format(GetDateFormatW, DATE_SHORTDATE, time);
}

String CTimeManager::formatTime(std::int64_t time) const {
    return format(GetTimeFormatW, TIME_NOSECONDS, time);
}

String CTimeManager::formatDateTime(std::int64_t time) const {
    const String date = formatDate(time);
    const String timeOfDay = formatTime(time);
    // If only the time of day fails, the date stands alone; if the date fails, the result is empty
    // even when there is a time.
    return date->isEmpty() || timeOfDay->isEmpty() ? date : date + L" " + timeOfDay;
}

} // namespace vimo::win32
