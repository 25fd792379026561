// Usage: encode_planes PIXEL_FORMAT
//
// Writes planes.264 into the current folder: pictures whose planes 0, 1 and 2 hold 100, 60 and 200 throughout. It goes
// by the planes' numbers alone, so it cannot share a mistake about their meaning with the plug-in.

#include "core/object/Cast.h"
#include "data/uri/CURI.h"
#include "tools/host/CHost.h"
#include "tools/host/CPlanarPicture.h"
#include "tools/host/CPluginModule.h"

#include <algorithm>
#include <string>

int main(int count, char* arguments[]) {
    using namespace tav2;
    if (count != 2)
        return 1;

    const common::VideoSettings settings = {.size = sizeof(settings), .width = 64, .height = 48, .bitRate = 2'000'000};
    host::CPlanarPicture picture(settings.width, settings.height, common::PixelFormat{std::stoi(arguments[1])});
    std::ranges::fill(picture.getSamples(0), 100);
    std::ranges::fill(picture.getSamples(1), 60);
    std::ranges::fill(picture.getSamples(2), 200);

    const host::CPluginModule module;
    const vimo::CURI target("planes.264");
    const auto format = module.createPlugin(vimo::make<host::CHost>(nullptr).get())
                            ->createFormat(&target, common::FormatKind::Video, 0, &settings);
    format->open();
    for (int number = 0; number < 3; ++number)
        vimo::cast<common::IVideoFormat>(format)->encodePicture(&picture);
    format->close();
}
