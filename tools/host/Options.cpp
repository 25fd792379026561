/*
 * Turns the words of the command line into an `Options`, from front to back. The loop in
 * `parseOptions` takes one word at a time, and `takeNumber` shortens the same span when an option
 * has a value. Words that are not options are gathered and judged after the loop, so files and
 * options may be mixed in any order. Refusals leave through `refuse` as a `vimo::CError`, while
 * `parseCount` answers with an empty optional, and the Y4M reader, which shares it, words its own
 * errors.
 */
#include "tools/host/Options.h"

#include "core/errors/CException.h"
#include "strings/WideText.h"

#include <charconv>
#include <string>
#include <vector>

namespace tav2::host {

// The defaults shown here repeat the initial values in `Options`, and the least bit rate repeats
// `kMinBitRate`; change them together.
const wchar_t* const kUsage = LR"(Usage: tav2_host [OPTION...] [INPUT.y4m OUTPUT.264]

Encodes an 8-bit 4:2:0 progressive Y4M file with the tav2_x264 plug-in into a raw H.264 stream, and
writes OUTPUT.264.metadata beside it. Without files it encodes a short generated clip.

A file with bytes after its last whole picture counts as damaged: every whole picture is encoded and
written, and the run ends with exit code 1.

  --bitrate BITS_PER_SECOND  the highest bit rate, at least 1000 (default 2000000)
  --keyint N                 the largest distance between key frames (default: the preset's)
  --pixel-format 3|4         hand over pictures as I420 (3) or YV12 (4, the default)
  --verbose                  show all of x264's log, not only its errors
  --help                     show this text)";

namespace {

[[noreturn]] void refuse(const std::wstring& problem) {
    throw vimo::CError(vimo::fromWide(problem + L"; see --help"));
}

/// Below this, x264 has no bits to spend.
constexpr int kMinBitRate = 1000;

/// Takes the option's value from the front of the remaining arguments.
int takeNumber(const std::wstring& option, std::span<wchar_t*>& arguments, int minimum = 1) {
    if (arguments.empty())
        refuse(option + L" needs a number");
    // Whatever comes next is the value, even another option: `--bitrate --verbose` is refused
    // because '--verbose' is no number.
    const std::wstring value = arguments.front();
    // The span is the caller's own, so the loop in `parseOptions` does not meet the value again
    // and take it for a file.
    arguments = arguments.subspan(1);

    const vimo::String narrow = vimo::toUTF8String(vimo::fromWide(value));
    const std::optional<int> number = parseCount(static_cast<const char*>(narrow->getData()));
    // 2147483648 does not fit and leaves `number` empty; 999 for `--bitrate` fits but is below its
    // minimum of 1000. Both get the same message.
    if (!number || *number < minimum)
        refuse(option + L" needs a whole number from " + std::to_wstring(minimum) + L" to 2147483647, not '" + value +
               L"'");
    return *number;
}

common::PixelFormat toPixelFormat(int code) {
    // The cast lets through numbers that name no format, such as 5, so the comparison has to
    // follow it.
    const auto format = static_cast<common::PixelFormat>(code);
    if (format != common::PixelFormat::I420 && format != common::PixelFormat::YV12)
        refuse(L"--pixel-format is 3 or 4");
    return format;
}

} // namespace

Options parseOptions(std::span<wchar_t*> arguments) {
    Options options;
    std::vector<std::wstring> files;
    // An option given twice keeps its last value. `--help` returns at once, so a bad word before
    // it is refused and one after it goes unseen.
    while (!arguments.empty()) {
        const std::wstring argument = arguments.front();
        arguments = arguments.subspan(1);
        if (argument == L"--bitrate")
            options.bitRate = takeNumber(argument, arguments, kMinBitRate);
        else if (argument == L"--keyint")
            options.keyFrameInterval = takeNumber(argument, arguments);
        else if (argument == L"--pixel-format")
            options.pixelFormat = toPixelFormat(takeNumber(argument, arguments));
        else if (argument == L"--verbose")
            options.verbose = true;
        else if (argument == L"--help" || argument == L"-h")
            return {.help = true, .input = {}, .output = {}};
        else if (argument.empty() || argument.starts_with(L'-'))
            refuse(L"unknown option '" + argument + L"'");
        else
            files.push_back(argument);
    }

    // Neither name can be empty, as the loop refuses empty words; an empty `input` would select
    // the sample clip.
    if (files.size() == 2) {
        options.input = files[0];
        options.output = files[1];
    } else if (!files.empty()) {
        refuse(L"name an input and an output, or neither");
    }
    return options;
}

std::optional<int> parseCount(std::string_view text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // `from_chars` stops at the first character it cannot use, so "12x" leaves `stop` short of
    // `end`. It does accept a minus sign, hence the last test, which also refuses "-0". A plain
    // "0" passes, and `parseRatio` needs that for "0:0".
    if (error != std::errc() || stop != end || text.starts_with('-'))
        return std::nullopt;
    return value;
}

} // namespace tav2::host
