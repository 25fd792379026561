/*
 * Builds date objects from time values by asking the global time manager for a broken-down record
 * and keeping its fields down to the second. Local objects take their zone from the record, UTC
 * ones the marker `kUTCZone`, so a local zone of 0 minutes stays distinct from UTC.
 */
#include "system/time/CDateTime.h"

#include "system/time/ITimeManager.h"

namespace vimo {

namespace {

P<CDateTime> makeLocal(const DateTimeRecord& record) {
    return make<CDateTime>(record, record.zoneMinutes);
}

} // namespace

// The record's own `zoneMinutes` is not read here; the zone is what the caller passes.
CDateTime::CDateTime(const DateTimeRecord& record, int zone)
    : m_year(record.year), m_month(record.month), m_day(record.day), m_hour(record.hour), m_minute(record.minute),
      m_second(record.second), m_zone(zone) {}

P<CDateTime> localDateTimeFromMicros(std::int64_t micros) {
    return makeLocal(getGlobalObject<ITimeManager>()->toLocalDateTime(micros));
}

P<CDateTime> localDateTimeFromMillis(std::int64_t millis) {
    return makeLocal(getGlobalObject<ITimeManager>()->toLocalDateTimeMillis(millis));
}

P<CDateTime> utcDateTimeFromMicros(std::int64_t micros) {
    return make<CDateTime>(getGlobalObject<ITimeManager>()->toUTCDateTime(micros), CDateTime::kUTCZone);
}

P<CDateTime> utcDateTimeFromMillis(std::int64_t millis) {
    return make<CDateTime>(getGlobalObject<ITimeManager>()->toUTCDateTimeMillis(millis), CDateTime::kUTCZone);
}

} // namespace vimo
