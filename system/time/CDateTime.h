#pragma once

#include "core/object/CObject.h"

#include <cstdint>

namespace vimo {

struct DateTimeRecord;

/// A date and a time of day in whole seconds.
class CDateTime final : public CObject {
public:
    /// The zone of a value that was made as UTC, which a local one in London is not.
    static constexpr int kUTCZone = 1440;

    CDateTime(const DateTimeRecord& record, int zone);

    int getYear() const noexcept { return m_year; }
    int getMonth() const noexcept { return m_month; }
    int getDay() const noexcept { return m_day; }
    int getHour() const noexcept { return m_hour; }
    int getMinute() const noexcept { return m_minute; }
    int getSecond() const noexcept { return m_second; }

    /// Minutes ahead of UTC, or `kUTCZone`.
    int getZone() const noexcept { return m_zone; }

private:
    int m_year;
    int m_month;
    int m_day;
    int m_hour;
    int m_minute;
    int m_second;
    int m_zone;
};

/// From microseconds or milliseconds since 1900-01-01 00:00 UTC.
P<CDateTime> localDateTimeFromMicros(std::int64_t micros);
P<CDateTime> localDateTimeFromMillis(std::int64_t millis);
P<CDateTime> utcDateTimeFromMicros(std::int64_t micros);
P<CDateTime> utcDateTimeFromMillis(std::int64_t millis);

} // namespace vimo
