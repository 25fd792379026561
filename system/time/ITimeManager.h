#pragma once

#include "core/object/GlobalObject.h"
#include "strings/String.h"

#include <cstdint>

namespace vimo {

/// A time value, broken down.
struct DateTimeRecord {
    int year = 0;
    int month = 0; ///< From 1.
    int day = 0;   ///< From 1.
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int microsecond = 0;            ///< What lies below the millisecond.
    int dayOfWeek = 0;              ///< 0 is Sunday.
    int zoneMinutes = 0;            ///< How far the record's time is ahead of UTC.
    std::int64_t zoneOffset = 0;    ///< In a local breakdown: `getTimeZoneOffset`.
    std::int64_t appliedOffset = 0; ///< In a local breakdown: `getUTCOffsetAt`.

    bool operator==(const DateTimeRecord&) const = default;
};

/// The wall clock, the time zone, and dates as text. Any thread may call it, and no failure of Windows is thrown.
///
/// A time value counts the microseconds since 1900-01-01 00:00 UTC; the operations that end in "Millis" count
/// milliseconds, cut toward zero. A date that does not exist has the value 0, and a value outside the calendar of
/// Windows breaks down into zeros.
class ITimeManager : public virtual IBase {
public:
    virtual std::int64_t getCurrentTimeMillis() const = 0;
    virtual std::int64_t getCurrentTime() const = 0;

    /// Now, in whole seconds.
    virtual DateTimeRecord getLocalDateTime() const = 0;
    virtual DateTimeRecord getUTCDateTime() const = 0;

    /// In whole seconds; a record that cannot be converted comes back as it is. The second goes by the zone's rules for
    /// the record's year.
    virtual DateTimeRecord localToUTC(const DateTimeRecord& local) const = 0;
    virtual DateTimeRecord utcToLocal(const DateTimeRecord& utc) const = 0;

    virtual DateTimeRecord toLocalDateTimeMillis(std::int64_t millis) const = 0;
    virtual DateTimeRecord toLocalDateTime(std::int64_t time) const = 0;
    virtual DateTimeRecord toUTCDateTimeMillis(std::int64_t millis) const = 0;
    virtual DateTimeRecord toUTCDateTime(std::int64_t time) const = 0;

    /// These read the record from the year to the millisecond. The local forms take the zone's offset at the record's
    /// time read as UTC; the UTC forms store the day of the week.
    virtual std::int64_t fromLocalDateTime(DateTimeRecord local) const = 0;
    virtual std::int64_t fromLocalDateTimeMillis(DateTimeRecord local) const = 0;
    virtual std::int64_t fromUTCDateTimeMillis(DateTimeRecord& utc) const = 0;
    virtual std::int64_t fromUTCDateTime(DateTimeRecord& utc) const = 0;

    /// How far the zone is ahead of UTC: without daylight saving, and with whatever holds at a given time.
    virtual std::int64_t getTimeZoneOffset() const = 0;
    virtual std::int64_t getUTCOffsetAt(std::int64_t time) const = 0;

    /// Where Windows cannot convert a value, the zone's current rules are applied to it directly.
    virtual std::int64_t utcToLocal(std::int64_t time) const = 0;
    virtual std::int64_t localToUTC(std::int64_t time) const = 0;

    /// The short date and the time without seconds in the user's format, not shifted into the zone; empty on failure.
    virtual String formatDate(std::int64_t time) const = 0;
    virtual String formatTime(std::int64_t time) const = 0;
    virtual String formatDateTime(std::int64_t time) const = 0;
};

template <>
P<ITimeManager>* createGlobalObject<ITimeManager>(P<ITimeManager>* empty);

} // namespace vimo
