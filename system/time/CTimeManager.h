/*
 * Declares the time service for Windows, whose only state is four kernel function pointers, set in
 * the constructor and constant from then on. Neither the clock nor the zone is cached: methods
 * that need them ask Windows again.
 */
#pragma once

#include "core/win32/Windows.h"
#include "system/time/ITimeManager.h"

namespace vimo::win32 {

/// The time as Windows tells it, with rules of its own where an old version lacks a conversion.
class CTimeManager final : public CObject, public ITimeManager {
public:
    CTimeManager();

    std::int64_t getCurrentTimeMillis() const override;
    std::int64_t getCurrentTime() const override;
    DateTimeRecord getLocalDateTime() const override;
    DateTimeRecord getUTCDateTime() const override;
    DateTimeRecord localToUTC(const DateTimeRecord& local) const override;
    // Goes by the rules of the record's year where they can be read. The overload for time values
    // uses the currently active rules, so the two may differ for a year that had other rules.
    DateTimeRecord utcToLocal(const DateTimeRecord& utc) const override;
    DateTimeRecord toLocalDateTimeMillis(std::int64_t millis) const override;
    DateTimeRecord toLocalDateTime(std::int64_t time) const override;
    DateTimeRecord toUTCDateTimeMillis(std::int64_t millis) const override;
    DateTimeRecord toUTCDateTime(std::int64_t time) const override;
    std::int64_t fromLocalDateTime(DateTimeRecord local) const override;
    std::int64_t fromLocalDateTimeMillis(DateTimeRecord local) const override;
    std::int64_t fromUTCDateTimeMillis(DateTimeRecord& utc) const override;
    std::int64_t fromUTCDateTime(DateTimeRecord& utc) const override;
    std::int64_t getTimeZoneOffset() const override;
    std::int64_t getUTCOffsetAt(std::int64_t time) const override;
    std::int64_t utcToLocal(std::int64_t time) const override;
    std::int64_t localToUTC(std::int64_t time) const override;
    String formatDate(std::int64_t time) const override;
    String formatTime(std::int64_t time) const override;
    String formatDateTime(std::int64_t time) const override;

private:
    // Needs both `m_getDynamicZone` and `m_getZoneOfYear`; false when either is null or fails, and
    // `zone` must then not be used.
    bool readZoneOfYear(WORD year, TIME_ZONE_INFORMATION& zone) const;

    /// Each is null where Windows lacks it.
    decltype(TzSpecificLocalTimeToSystemTime)* const m_localToUTC;
    // Serves both `utcToLocal` overloads: when it is null, records come back unchanged, while time
    // values go through `utcToLocalByRules`.
    decltype(SystemTimeToTzSpecificLocalTime)* const m_utcToLocal;
    decltype(GetTimeZoneInformationForYear)* const m_getZoneOfYear;
    decltype(GetDynamicTimeZoneInformation)* const m_getDynamicZone;
};

} // namespace vimo::win32
