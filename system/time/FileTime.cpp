/*
 * Converts between FILETIME, SYSTEMTIME and counts since 1900 by shifting the epoch and scaling
 * the ticks. SYSTEMTIME goes through FILETIME both ways, which leaves the calendar arithmetic to
 * Windows.
 */
#include "system/time/FileTime.h"

#include <bit>
#include <limits>

namespace vimo::win32 {

namespace {

// A FILETIME counts ticks of 100 ns since 1601.
constexpr std::int64_t kTicksPerMicro = 10;
constexpr std::int64_t kTicksPerMilli = 10'000;
// From 1601 to 1900 there are 299 years with 72 leap days: 109,207 days of 864,000,000,000 ticks.
constexpr std::int64_t kTicksBefore1900 = 94'354'848'000'000'000;

constexpr std::int64_t kEarliestMicros = -kTicksBefore1900 / kTicksPerMicro;
// Windows rejects a FILETIME whose top bit is set, so the ticks since 1601 must fit a signed
// 64-bit number.
constexpr std::int64_t kLatestMicros = (std::numeric_limits<std::int64_t>::max() - kTicksBefore1900) / kTicksPerMicro;

// Unsigned, here and below, so that the nonsense which a file system may hold wraps and does not overflow.
std::int64_t toTicksSince1900(const FILETIME& time) noexcept {
    // A FILETIME of zero, for example, becomes -94,354,848,000,000,000 ticks, the start of 1601.
    return static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(time) - kTicksBefore1900);
}

} // namespace

std::int64_t fileTimeToMicrosSince1900(const FILETIME& time) noexcept {
    return toTicksSince1900(time) / kTicksPerMicro;
}

std::int64_t fileTimeToMillisSince1900(const FILETIME& time) noexcept {
    return toTicksSince1900(time) / kTicksPerMilli;
}

void microsSince1900ToFileTime(std::int64_t micros, FILETIME* time) noexcept {
    *time = std::bit_cast<FILETIME>(static_cast<std::uint64_t>(micros) * kTicksPerMicro + kTicksBefore1900);
}

std::optional<std::int64_t> systemTimeToMicrosSince1900(const SYSTEMTIME& time) noexcept {
    FILETIME fileTime;
    if (!SystemTimeToFileTime(&time, &fileTime))
        return std::nullopt;
    return fileTimeToMicrosSince1900(fileTime);
}

std::optional<SYSTEMTIME> microsSince1900ToSystemTime(std::int64_t micros) noexcept {
    FILETIME fileTime;
    microsSince1900ToFileTime(micros, &fileTime);
    SYSTEMTIME time;
    // The range is tested on `micros` itself, because the unsigned arithmetic above may have
    // wrapped an extreme value to a plausible date.
    if (micros < kEarliestMicros || micros > kLatestMicros || !FileTimeToSystemTime(&fileTime, &time))
        return std::nullopt;
    return time;
}

} // namespace vimo::win32
