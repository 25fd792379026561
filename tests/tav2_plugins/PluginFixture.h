/*
 * Gives each test a freshly loaded plug-in, a host with a recording log and a scratch folder.
 * Formats come from createFormat(); the test opens them, feeds them through encodePictures() and
 * closes them itself.
 */
#pragma once

#include "core/object/Cast.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tav2_plugins/CRecordingHostLog.h"
#include "tools/host/CHost.h"
#include "tools/host/CPlanarPicture.h"
#include "tools/host/CPluginModule.h"

namespace tav2::test {

// The size field must be set, since the plug-in copies only as many bytes as it claims.
inline constexpr common::VideoSettings kSmallVideo = {.size = sizeof(common::VideoSettings),
                                                      .width = 64,
                                                      .height = 48,
                                                      .bitRate = 2'000'000,
                                                      .frameRateDenominator = 1,
                                                      .frameRateNumerator = 25};

inline vimo::P<common::IVideoFormat> createVideoFormat(common::ITAVPlugin& plugin, const vimo::P<vimo::IURI>& target,
                                                       const common::VideoSettings& settings = kSmallVideo) {
    // The plug-in returns null for a null target, so pass a real one.
    const vimo::P<common::IFormat> format = plugin.createFormat(target.get(), common::FormatKind::Video, 0, &settings);
    return vimo::cast<common::IVideoFormat>(format);
}

/// Encodes pictures of the format's size, each a little different from the last.
inline void encodePictures(common::IVideoFormat& format, int count) {
    const common::VideoSettings& settings = *format.getSettings();
    const auto picture = vimo::make<host::CPlanarPicture>(settings.width, settings.height, format.getPictureFormat());
    for (int number = 0; number < count; ++number) {
        // Sample i of picture n is (n + i) * 7, cut to a byte: picture 1 starts with 7 and 14, and
        // its sample 36 is 259 - 256 = 3. Only plane 0 changes.
        for (int index = number; std::uint8_t & sample : picture->getSamples(0))
            sample = static_cast<std::uint8_t>(index++ * 7);
        format.encodePicture(picture.get());
    }
}

/// The real DLL, loaded as a host loads it, and a folder for what it writes.
class PluginFixture : public testing::Test {
protected:
    vimo::P<common::IVideoFormat> createFormat(const common::VideoSettings& settings = kSmallVideo) const {
        return createVideoFormat(*plugin, folder.uri(L"out.264"), settings);
    }

    // The order of the members matters: they are destroyed from last to first, so the plug-in goes
    // before its host, and the DLL is unloaded after both.
    const vimo::test::ScratchFolder folder;
    const host::CPluginModule module;
    const vimo::P<CRecordingHostLog> log = vimo::make<CRecordingHostLog>();
    const vimo::P<host::CHost> host = vimo::make<host::CHost>(log);
    vimo::P<common::ITAVPlugin> plugin = module.createPlugin(host.get());
};

} // namespace tav2::test
