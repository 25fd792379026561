#pragma once

// A time zone's rules applied without the help of Windows. Times are microseconds since 1900; one that lies outside
// the calendar of Windows comes back as it is.

#include "core/win32/Windows.h"

#include <cstdint>

namespace vimo::win32 {

inline constexpr std::int64_t kMicrosPerMinute = 60'000'000;

/// -1, 0 or 1 as a time lies before, at or after its year's transition. The rule names a month, a day of the week and,
/// in `wDay`, which occurrence of that day (5 is the last); its seconds are not used.
int compareWithTransitionRule(const SYSTEMTIME& time, const SYSTEMTIME& rule) noexcept;

std::int64_t utcToLocalByRules(std::int64_t utc, const TIME_ZONE_INFORMATION& zone) noexcept;
std::int64_t localToUTCByRules(std::int64_t local, const TIME_ZONE_INFORMATION& zone) noexcept;

} // namespace vimo::win32
