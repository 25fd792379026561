#pragma once

// Between the time records of Windows and the library's time values, which count from 1900-01-01 00:00 UTC.

#include "core/win32/Windows.h"

#include <cstdint>
#include <optional>

namespace vimo::win32 {

/// What lies below the unit is cut toward zero.
std::int64_t fileTimeToMicrosSince1900(const FILETIME& time) noexcept;
std::int64_t fileTimeToMillisSince1900(const FILETIME& time) noexcept;

void microsSince1900ToFileTime(std::int64_t micros, FILETIME* time) noexcept;

/// Nothing for a date that does not exist, and for a value outside the calendar of Windows.
std::optional<std::int64_t> systemTimeToMicrosSince1900(const SYSTEMTIME& time) noexcept;
std::optional<SYSTEMTIME> microsSince1900ToSystemTime(std::int64_t micros) noexcept;

} // namespace vimo::win32
