// Prints what the process holds after the warm-up of a long run, and how much more at its end.

#include "bench/OpenFormat.h"
#include "bench/Resources.h"
#include "tests/support/ScratchFolder.h"
#include "tools/host/CPlanarPicture.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace tav2::bench {

namespace {

constexpr int kPictures = 50'000;
constexpr int kCycles = 500;
constexpr int kPicturesInACycle = 10;
constexpr common::VideoSettings kSettings{
    .width = 64, .height = 64, .bitRate = 200'000, .frameRateDenominator = 1, .frameRateNumerator = 25};

using Counts = std::array<std::int64_t, kResources.size()>;

Counts countAll() {
    Counts counts{};
    std::ranges::transform(kResources, counts.begin(), [](const Resource& resource) { return resource.count(); });
    return counts;
}

bool countersNoticeLeaks() {
    countAll(); // The first count loads what it needs.
    return std::ranges::all_of(kResources, [](const Resource& resource) {
        const std::int64_t before = resource.count();
        resource.leak();
        const bool noticed = resource.count() > before;
        if (!noticed)
            std::printf("A deliberate leak of %s went unnoticed\n", resource.name);
        return noticed;
    });
}

/// Takes the steps, of which the first tenth are the warm-up.
template <class Step>
void measure(const char* title, int steps, Step step) {
    Counts warm{};
    for (int index = 0; index < steps; ++index) {
        if (index == steps / 10)
            warm = countAll();
        step();
    }
    const Counts end = countAll();

    std::printf("%d %s: %s\n", steps, title, end == warm ? "flat" : "NOT FLAT");
    for (std::size_t index = 0; index < end.size(); ++index)
        std::printf("  %-14s %10" PRId64 " %+8" PRId64 "\n", kResources[index].name, warm[index],
                    end[index] - warm[index]);
    std::fflush(stdout);
}

/// A drifting pattern that changes now and then, so that x264 makes every type of picture.
class Pictures {
public:
    common::IPicture* next() {
        const int slope = ++m_number / 40 % 16;
        for (int index = 0; std::uint8_t & sample : m_picture->getSamples(0))
            sample = static_cast<std::uint8_t>(index++ * slope + m_number);
        return m_picture.get();
    }

private:
    const vimo::P<host::CPlanarPicture> m_picture =
        vimo::make<host::CPlanarPicture>(kSettings.width, kSettings.height, common::PixelFormat::YV12);
    int m_number = 0;
};

void measureAll() {
    const vimo::test::ScratchFolder folder;
    const vimo::P<vimo::IURI> target = folder.uri(L"long.264");
    Pictures pictures;
    {
        const host::CPluginModule module;
        const OpenFormat format(module, target.get(), kSettings);
        measure("pictures through one format", kPictures, [&] { format->encodePicture(pictures.next()); });
        format->close();
    }

    const auto cycle = [&] {
        const host::CPluginModule module;
        const OpenFormat format(module, target.get(), kSettings);
        for (int index = 0; index < kPicturesInACycle; ++index)
            format->encodePicture(pictures.next());
        format->close();
    };
    measure("cycles of load, encode and unload", kCycles, cycle);

    // The plug-in imports winmm.dll, and Wine's loses handles each time it is loaded. These two tell that from ours.
    measure("cycles of winmm.dll alone (control)", kCycles, [] { vimo::win32::CLibrary(L"winmm.dll"); });
    const vimo::win32::CLibrary winmm(L"winmm.dll");
    measure("cycles of load, encode and unload, with winmm.dll held", kCycles, cycle);
}

} // namespace

} // namespace tav2::bench

int main() {
    if (!tav2::bench::countersNoticeLeaks())
        return EXIT_FAILURE;
    tav2::bench::measureAll();
}
