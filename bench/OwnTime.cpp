// Usage: bench_own_time INPUT.y4m OUTPUT.264 BITS_PER_SECOND
//
// Encodes a clip and prints, as JSON, the seconds that the host's thread spent inside the plug-in but neither in x264
// nor in WriteFile. All else that the plug-in calls, Windows and the host's picture included, counts as its own.

#include "bench/OpenFormat.h"
#include "data/streams/IStreamManager.h"
#include "tav2_plugins/tav2_x264/X264.h"
#include "tests/support/ImportPatch.h"
#include "tools/host/CY4MReader.h"
#include "tools/host/Paths.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace tav2::bench {

namespace {

using Clock = std::chrono::steady_clock;

/// Adds its own lifetime to a sum of seconds.
class Stopwatch {
public:
    explicit Stopwatch(double& seconds) : m_seconds(seconds) {}
    ~Stopwatch() { m_seconds += std::chrono::duration<double>(Clock::now() - m_start).count(); }

private:
    double& m_seconds;
    const Clock::time_point m_start = Clock::now();
};

/// Adds the time of a module's calls of an imported function to a sum.
template <auto Function>
class TimedImport : vimo::test::ImportPatch<Function> {
public:
    TimedImport(HMODULE module, double& seconds)
        : vimo::test::ImportPatch<Function>(
              [&seconds](auto... arguments) {
                  const Stopwatch stopwatch(seconds);
                  return TimedImport::real(arguments...);
              },
              module) {}
};

void measure(const wchar_t* input, const wchar_t* output, int bitRate) {
    const auto clip = vimo::make<host::CY4MReader>(
        vimo::openInStream(host::toFileURI(input).get(), vimo::ShareMode::Read), L"the input");
    common::VideoSettings settings = clip->getSettings();
    settings.bitRate = bitRate;
    const auto picture = vimo::make<host::CPlanarPicture>(settings.width, settings.height, common::PixelFormat::YV12);
    const vimo::P<vimo::IURI> target = host::toFileURI(output);

    const host::CPluginModule module;
    double x264 = 0;
    double writes = 0;
    const TimedImport<x264_encoder_open> open(module.getHandle(), x264);
    const TimedImport<x264_encoder_headers> headers(module.getHandle(), x264);
    const TimedImport<x264_encoder_encode> encode(module.getHandle(), x264);
    const TimedImport<x264_encoder_close> close(module.getHandle(), x264);
    const TimedImport<WriteFile> write(module.getHandle(), writes);

    const auto ownTimeOf = [&](auto call) {
        double seconds = x264 + writes;
        {
            const Stopwatch stopwatch(seconds);
            call();
        }
        return seconds - (x264 + writes);
    };

    double run = 0;
    double opening = 0;
    double pictures = 0;
    double closing = 0;
    {
        const Stopwatch stopwatch(run);
        std::optional<OpenFormat> format;
        opening = ownTimeOf([&] { format.emplace(module, target.get(), settings); });
        while (clip->read(*picture))
            pictures += ownTimeOf([&] { (*format)->encodePicture(picture.get()); });
        closing = ownTimeOf([&] {
            (*format)->close();
            format.reset();
        });
    }
    std::printf(R"({"run": %f, "x264": %f, "writes": %f, "opening": %f, "pictures": %f, "closing": %f})", run, x264,
                writes, opening, pictures, closing);
}

} // namespace

} // namespace tav2::bench

int wmain(int count, wchar_t* arguments[]) {
    if (count != 4)
        return EXIT_FAILURE;
    tav2::bench::measure(arguments[1], arguments[2], std::stoi(arguments[3]));
    return EXIT_SUCCESS;
}
