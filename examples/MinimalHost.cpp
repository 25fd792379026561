// The least that a host does: it encodes one second of grey into grey.264 in the current folder.

#include "core/errors/CException.h"
#include "core/object/Cast.h"
#include "core/win32/CLibrary.h"
#include "data/uri/CURI.h"
#include "tav2_plugins/common/ITAVPlugin.h"

#include <cstdio>
#include <vector>

namespace {

using namespace tav2::common;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class CHost final : public vimo::CObject, public IHost {
public:
    vimo::P<IHostLog> getLog() override { return nullptr; }
};

/// Grey is 128 in every plane, so one buffer serves as all three.
class CGreyPicture final : public vimo::CObject, public IPicture, public IPicturePlane {
public:
    int getWidth() const override { return kWidth; }
    int getHeight() const override { return kHeight; }
    PixelFormat getFormat() const override { return PixelFormat::YV12; }
    vimo::P<IPicturePlane> getPlane(int, int, int, int, int) override { return this; }
    std::uint8_t* getData() override { return m_samples.data(); }

private:
    std::vector<std::uint8_t> m_samples = std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight, 128);
};

void encode(ITAVPlugin& plugin) {
    const VideoSettings settings = {.size = sizeof(settings),
                                    .width = kWidth,
                                    .height = kHeight,
                                    .bitRate = 500'000,
                                    .frameRateDenominator = 1,
                                    .frameRateNumerator = 25};
    const auto target = vimo::make<vimo::CURI>("grey.264");
    // The cast needs a named pointer: a temporary one would release the format at the end of the line.
    const vimo::P<IFormat> created = plugin.createFormat(target.get(), FormatKind::Video, 0, &settings);
    const vimo::P<IVideoFormat> format = vimo::cast<IVideoFormat>(created);
    if (!format)
        throw vimo::CError("No format");

    const auto picture = vimo::make<CGreyPicture>();
    format->open();
    for (int number = 0; number < 25; ++number)
        format->encodePicture(picture.get());
    format->close();
}

} // namespace

int main() {
    // The module stays loaded until all that came from it is gone, and that includes its exceptions.
    const vimo::win32::CLibrary module(L"tav2_x264.dll");
    try {
        auto* const create = module.find<PluginCreateFunction>(kPluginCreateName);
        if (!create)
            throw vimo::CError("No plug-in");
        encode(*create(vimo::make<CHost>().get()));
        return 0;
    } catch (const std::exception& error) {
        std::puts(error.what());
        return 1;
    }
}
