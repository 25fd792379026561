#pragma once

#include "tav2_plugins/common/IPicture.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tav2::host {

/// What the command line asks for.
struct Options {
    int bitRate = 2'000'000;
    int keyFrameInterval = 0;
    common::PixelFormat pixelFormat = common::PixelFormat::YV12;
    bool verbose = false;
    bool help = false;

    /// Both empty for the sample clip.
    std::wstring input;
    std::wstring output;
};

extern const wchar_t* const kUsage;

/// Takes the arguments without the program's name; throws `vimo::CError` for one that makes no sense.
Options parseOptions(std::span<wchar_t*> arguments);

/// The value of a text that is nothing but decimal digits and fits an `int`.
std::optional<int> parseCount(std::string_view text);

} // namespace tav2::host
