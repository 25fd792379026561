#pragma once

// Between the FILETIME of Windows and the library's time values, which count from 1900-01-01 00:00 UTC.

#include "core/win32/Windows.h"

#include <cstdint>

namespace vimo::win32 {

/// What lies below the unit is cut toward zero.
std::int64_t fileTimeToMicrosSince1900(const FILETIME& time) noexcept;
std::int64_t fileTimeToMillisSince1900(const FILETIME& time) noexcept;

void microsSince1900ToFileTime(std::int64_t micros, FILETIME* time) noexcept;

} // namespace vimo::win32
