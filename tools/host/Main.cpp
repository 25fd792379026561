// The development host: it stands in for the tav2 framework, and drives the plug-in as the framework would.

#include "core/errors/URIErrors.h"
#include "core/object/Cast.h"
#include "data/streams/IStreamManager.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"
#include "tools/host/CConsoleLog.h"
#include "tools/host/CHost.h"
#include "tools/host/COutputWatch.h"
#include "tools/host/CPluginModule.h"
#include "tools/host/CSampleClip.h"
#include "tools/host/CY4MReader.h"
#include "tools/host/Interruption.h"
#include "tools/host/Options.h"
#include "tools/host/Paths.h"
#include "tools/host/Progress.h"

#include <chrono>
#include <cstdlib>

namespace tav2::host {

namespace {

using vimo::CError;
using vimo::formatString;
using vimo::fromWide;
using vimo::make;
using vimo::P;
using Clock = std::chrono::steady_clock;

constexpr auto kProgressInterval = std::chrono::milliseconds(100);

/// Opening the output would empty an input that is the same file, and so would opening the side file.
P<IClip> openInput(const Options& options) {
    const P<vimo::IURI> input = toFileURI(options.input);
    for (const std::wstring& output : {options.output, options.output + L".metadata"}) {
        if (isSameFile(input.get(), toFileURI(output).get()))
            throw CError(fromWide(output + L" is the input, and would be overwritten"));
    }
    try {
        return make<CY4MReader>(vimo::openInStream(input.get(), vimo::ShareMode::Read), fromWide(options.input));
    } catch (const vimo::CFileNotFoundError&) {
        throw CError(fromWide(options.input + L" does not exist"));
    }
}

common::VideoSettings makeSettings(const IClip& clip, const Options& options) {
    common::VideoSettings settings = clip.getSettings();
    settings.size = sizeof(settings);
    settings.bitRate = options.bitRate;
    settings.keyFrameInterval = options.keyFrameInterval;
    return settings;
}

/// Encodes the picture that has been read and all that follow, closes the format, and returns their number.
int encodeAll(IClip& clip, CPlanarPicture& picture, common::IVideoFormat& format, const COutputWatch& watch,
              CConsole& console) {
    int count = 0;
    const Clock::time_point start = Clock::now();
    // Not at once: the speed of the first picture says little.
    Clock::time_point nextProgress = start + kProgressInterval;
    try {
        do {
            if (isInterrupted())
                throw CError("interrupted after " + describePictures(count));
            watch.run([&] { format.encodePicture(&picture); });
            ++count;
            if (const Clock::time_point now = Clock::now(); now >= nextProgress) {
                console.showProgress(describeProgress(count, clip.getPictureCount(), now - start));
                nextProgress = now + kProgressInterval;
            }
        } while (clip.read(picture));
    } catch (...) {
        // What has been encoded stays playable. If it cannot be written, that is the greater failure to report.
        watch.run([&] { format.close(); });
        throw;
    }
    watch.run([&] { format.close(); });
    console.showProgress({});
    return count;
}

/// Opens the format. Windows says that the file was not found when its folder is missing, which puzzles.
void openFormat(CConsoleLog& log, common::IVideoFormat& format, const std::wstring& output, const COutputWatch& watch) {
    try {
        watch.run([&] { log.open(format); });
    } catch (const vimo::CFileNotFoundError&) {
        if (const std::wstring problem = findFolderProblem(output); !problem.empty())
            throw CError(fromWide(problem));
        throw;
    }
}

void encodeClip(const CPluginModule& module, const Options& options, const std::wstring& output, CConsole& console) {
    const bool isSample = options.input.empty();
    const P<IClip> clip = isSample ? P<IClip>(make<CSampleClip>()) : openInput(options);
    const common::VideoSettings settings = makeSettings(*clip, options);

    // Read ahead of opening the format, so that a useless input leaves an existing output alone.
    const P<CPlanarPicture> picture = make<CPlanarPicture>(settings.width, settings.height, options.pixelFormat);
    if (!clip->read(*picture))
        throw CError(fromWide(options.input + L" holds no picture"));

    const Clock::time_point start = Clock::now();
    const P<CConsoleLog> log = make<CConsoleLog>(console, options.verbose);
    const P<common::ITAVPlugin> plugin = module.createPlugin(make<CHost>(log).get());
    const P<vimo::IURI> target = toFileURI(output);
    const P<common::IFormat> created = plugin->createFormat(target.get(), common::FormatKind::Video, 0, &settings);
    const P<common::IVideoFormat> format = vimo::cast<common::IVideoFormat>(created);
    if (!format)
        throw CError("the plug-in made no format");
    const COutputWatch watch(output);
    openFormat(*log, *format, output, watch);
    const int count = encodeAll(*clip, *picture, *format, watch, console);

    const std::chrono::duration<double> elapsed = Clock::now() - start;
    const vimo::String shownOutput = fromWide(isSample ? toUsersPath(output) : output);
    CConsole standardOutput(STD_OUTPUT_HANDLE);
    standardOutput.writeLine(formatString(L"Encoded %s of %dx%d in %.1f s: %s", describePictures(count), settings.width,
                                          settings.height, elapsed.count(), shownOutput));
    if (isSample)
        standardOutput.writeLine(formatString(L"Look into it with: ffprobe \"%s\"", shownOutput));
}

/// Every occurrence of `name` replaced with `replacement`.
std::wstring replaceAll(std::wstring text, const std::wstring& name, const std::wstring& replacement) {
    for (std::size_t at = text.find(name); !name.empty() && at != std::wstring::npos;
         at = text.find(name, at + replacement.size()))
        text.replace(at, name.size(), replacement);
    return text;
}

void encode(const CPluginModule& module, const Options& options, CConsole& console) {
    const bool isSample = options.input.empty();
    const std::wstring output = isSample ? besideProgram(L"sample.264") : options.output;
    try {
        encodeClip(module, options, output, console);
    } catch (const vimo::CException& error) {
        // The library names files by the Windows paths made of them; under Wine those are not the user's.
        std::wstring message(vimo::WideText(error.getMessage()).view());
        message = replaceAll(std::move(message), toFullPath(output), isSample ? toUsersPath(output) : output);
        if (!isSample)
            message = replaceAll(std::move(message), toFullPath(options.input), options.input);
        throw CError(fromWide(message));
    }
}

int run(std::span<wchar_t*> arguments) {
    catchInterruptions();
    CConsole console(STD_ERROR_HANDLE);
    // Outside the `try`: an error that the plug-in throws needs its module until it has been handled.
    std::optional<CPluginModule> module;
    try {
        const Options options = parseOptions(arguments);
        if (options.help)
            CConsole(STD_OUTPUT_HANDLE).writeLine(kUsage);
        else
            encode(module.emplace(), options, console);
        return EXIT_SUCCESS;
    } catch (const vimo::CException& error) {
        console.writeLine(vimo::String(L"tav2_host: ") + error.getMessage());
    } catch (const std::bad_alloc&) {
        console.writeLine(L"tav2_host: out of memory");
    }
    return EXIT_FAILURE;
}

} // namespace

} // namespace tav2::host

int wmain(int count, wchar_t* arguments[]) {
    return tav2::host::run(std::span(arguments, count).subspan(1));
}
