#pragma once

#include "tav2_plugins/common/IHost.h"
#include "tav2_plugins/common/IPicture.h"
#include "tav2_plugins/common/VideoSettings.h"
#include "tav2_plugins/tav2_x264/X264.h"

#include <optional>

// How the host's terms translate into x264's. Nothing here calls x264 or Windows.

namespace tav2::x264 {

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
