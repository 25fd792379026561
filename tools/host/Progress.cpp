/*
 * Words the progress line, taking the average speed since the start for the pictures still to
 * come.
 */
#include "tools/host/Progress.h"

#include "strings/CStringFormat.h"

#include <cmath>
#include <cstdint>

namespace tav2::host {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;

/// "1:02:03", rounded to whole seconds.
vimo::String describeDuration(double seconds) {
    // Rounding comes before the split, so 59.6 becomes "0:01:00" and not "0:00:60".
    const auto whole = static_cast<std::int64_t>(std::llround(seconds));
    return vimo::formatString("%d:%02d:%02d", whole / kSecondsPerHour, whole % kSecondsPerHour / kSecondsPerMinute,
                              whole % kSecondsPerMinute);
}

} // namespace

vimo::String describeProgress(int done, int total, std::chrono::duration<double> elapsed) {
    // A clip may hold more pictures than it foretold; the time left would then be negative.
    const bool hasTotal = total > 0 && done <= total;
    vimo::String text = hasTotal ? vimo::formatString("Encoding picture %d of %d", done, total)
                                 : vimo::formatString("Encoding picture %d", done);
    if (elapsed.count() <= 0)
        return text;

    const double rate = done / elapsed.count();
    text = text + vimo::formatString(", %.1f pictures/s", rate);
    // With nothing done the rate is 0 and cannot divide. For 37 of 300 at 25.3 pictures/s, 263 /
    // 25.3 gives "0:00:10".
    if (hasTotal && rate > 0)
        text = text + ", " + describeDuration((total - done) / rate) + " left";
    return text;
}

} // namespace tav2::host
