#pragma once

#include "tav2_plugins/common/IHost.h"
#include "tav2_plugins/common/IPicture.h"
#include "tav2_plugins/common/VideoSettings.h"
#include "tav2_plugins/tav2_x264/X264.h"

#include <optional>

// How the host's terms translate into x264's. Nothing here calls x264 or Windows.

namespace tav2::x264 {

/// The longest side of a picture that x264 takes. Some of its versions do not check, and overflow on longer ones.
inline constexpr int kMaxPictureSide = 16384;

/// Whether x264 can be handed the picture size and frame rate without risk. It refuses more than this by itself, such
/// as odd sizes, but only once it has them.
bool isSizeSafe(const common::VideoSettings& settings);
bool isFrameRateSafe(const common::VideoSettings& settings);

/// Writes size, timing, aspect ratio, key-frame interval and rate control over the values of a preset.
void applySettings(const common::VideoSettings& settings, x264_param_t& parameters);

/// One thread for each processor, and at most four.
int threadCountFor(int processorCount);

/// The `X264_CSP_*` value for a pixel format; none for a format that the plug-in does not encode.
std::optional<int> toX264ColourSpace(common::PixelFormat format);

/// An unknown host level asks for errors only; an unknown level of x264's is debug output.
int toX264LogLevel(common::HostLogLevel level);
common::HostLogLevel toHostLogLevel(int x264Level);

} // namespace tav2::x264
