#include "tav2_plugins/tav2_x264/X264Parameters.h"

#include <algorithm>

namespace tav2::x264 {

using common::HostLogLevel;

namespace {

constexpr int kMaxThreads = 4;

/// The time base is one picture, so that time stamps are picture numbers.
void applyFrameRate(const common::VideoSettings& settings, x264_param_t& parameters) {
    parameters.i_fps_num = parameters.i_timebase_den = static_cast<std::uint32_t>(settings.frameRateNumerator);
    parameters.i_fps_den = parameters.i_timebase_num = static_cast<std::uint32_t>(settings.frameRateDenominator);
    parameters.b_vfr_input = 0;
}

/// The host's rate is a ceiling, held over a tenth of a second; the average aims 5 % below it.
void applyBitRate(int bitsPerSecond, x264_param_t& parameters) {
    const int kbps = bitsPerSecond / 1000;
    auto& rateControl = parameters.rc;
    rateControl.i_rc_method = X264_RC_ABR;
    rateControl.i_bitrate = kbps - kbps / 20;
    rateControl.i_vbv_max_bitrate = kbps;
    rateControl.i_vbv_buffer_size = kbps / 10;
    rateControl.f_rf_constant = 25.0F;
    rateControl.f_rf_constant_max = 35.0F;
    rateControl.i_aq_mode = X264_AQ_NONE;
}

} // namespace

bool isSizeSafe(const common::VideoSettings& settings) {
    const auto fits = [](int side) { return side >= 1 && side <= kMaxPictureSide; };
    return fits(settings.width) && fits(settings.height);
}

// x264 reads both parts as unsigned numbers, so a negative one would be a very large one; 0 means that it is unknown.
bool isFrameRateSafe(const common::VideoSettings& settings) {
    return settings.frameRateNumerator >= 0 && settings.frameRateDenominator >= 0;
}

void applySettings(const common::VideoSettings& settings, x264_param_t& parameters) {
    parameters.i_width = settings.width;
    parameters.i_height = settings.height;

    const bool hasAspectRatio = settings.aspectWidth > 0 && settings.aspectHeight > 0;
    parameters.vui.i_sar_width = hasAspectRatio ? settings.aspectWidth : 1;
    parameters.vui.i_sar_height = hasAspectRatio ? settings.aspectHeight : 1;

    if (settings.keyFrameInterval > 0)
        parameters.i_keyint_max = settings.keyFrameInterval;

    applyFrameRate(settings, parameters);
    applyBitRate(settings.bitRate, parameters);
}

int threadCountFor(int processorCount) {
    return std::clamp(processorCount, 1, kMaxThreads);
}

// By name: the numbers of the colour spaces differ between versions of x264.
std::optional<int> toX264ColourSpace(common::PixelFormat format) {
    switch (format) {
    case common::PixelFormat::I420:
        return X264_CSP_I420;
    case common::PixelFormat::YV12:
        return X264_CSP_YV12;
    default:
        return std::nullopt;
    }
}

int toX264LogLevel(HostLogLevel level) {
    switch (level) {
    case HostLogLevel::Warning:
        return X264_LOG_WARNING;
    case HostLogLevel::Info:
        return X264_LOG_INFO;
    case HostLogLevel::Debug:
        return X264_LOG_DEBUG;
    default:
        return X264_LOG_ERROR;
    }
}

HostLogLevel toHostLogLevel(int x264Level) {
    switch (x264Level) {
    case X264_LOG_ERROR:
        return HostLogLevel::Error;
    case X264_LOG_WARNING:
        return HostLogLevel::Warning;
    case X264_LOG_INFO:
        return HostLogLevel::Info;
    default:
        return HostLogLevel::Debug;
    }
}

} // namespace tav2::x264
