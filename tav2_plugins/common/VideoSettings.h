#pragma once

#include <cstddef>
#include <cstdint>

namespace tav2::common {

/// The settings of a video format, in the layout in which the host passes them.
struct VideoSettings {
    /// The size of the host's block in bytes. Fields beyond it count as 0; so do all if it exceeds this record's.
    std::uint32_t size = 0;

    std::int32_t width = 0;
    std::int32_t height = 0;

    /// The largest distance between key frames; 0 or less leaves it to the encoder.
    std::int32_t keyFrameInterval = 0;

    std::int32_t reserved16 = 0;

    /// Bits per second.
    std::int32_t bitRate = 0;

    std::int32_t reserved24 = 0;

    std::int32_t frameRateDenominator = 0;
    std::int32_t frameRateNumerator = 0;

    /// The shape of a pixel; square unless both parts are positive.
    std::int32_t aspectWidth = 0;
    std::int32_t aspectHeight = 0;

    std::byte reserved44[76] = {};
};

static_assert(sizeof(VideoSettings) == 120);
static_assert(offsetof(VideoSettings, bitRate) == 20 && offsetof(VideoSettings, frameRateDenominator) == 28);

} // namespace tav2::common
