#include "tests/mutation/Readers.h"
#include "tests/tav2_plugins/PluginFixture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace vimo::test {

namespace {

using tav2::common::VideoSettings;

/// Only the words that are read are worth changing.
constexpr std::size_t kUsedSize = offsetof(VideoSettings, reserved44);

constexpr auto kBlock = std::bit_cast<std::array<char, sizeof(VideoSettings)>>([] {
    VideoSettings settings = tav2::test::kSmallVideo;
    settings.keyFrameInterval = 2;
    settings.aspectWidth = 4;
    settings.aspectHeight = 3;
    return settings;
}());
constexpr std::string_view kSamples[] = {{kBlock.data(), kUsedSize}};

/// Whether x264 would accept the size, and spend more memory and time on it than a pass can afford.
bool isCostly(const VideoSettings& settings) {
    constexpr int kLongestSide = 16'384;
    constexpr int kAffordableArea = 640 * 480;
    const auto [shorter, longer] = std::minmax(settings.width, settings.height);
    return shorter > 0 && longer <= kLongestSide && shorter * longer > kAffordableArea;
}

class Encoder {
public:
    void read(std::string_view input) const {
        m_log->take();

        // A host's block is as long as it says, and no longer.
        std::uint32_t size = 0;
        std::memcpy(&size, input.data(), sizeof(size));
        std::vector<char> block(std::clamp<std::size_t>(size, sizeof(size), sizeof(VideoSettings)));
        input.copy(block.data(), block.size());

        const P<tav2::common::IFormat> created =
            m_plugin->createFormat(m_folder.uri(L"out.264").get(), tav2::common::FormatKind::Video, 0, block.data());
        const P<tav2::common::IVideoFormat> format = cast<tav2::common::IVideoFormat>(created);
        if (isCostly(*format->getSettings()))
            return;
        format->open();
        tav2::test::encodePictures(*format, kPictureCount);
        format->close();
        require(m_folder.read(L"out.264.metadata").size() == kPictureCount * kRecordSize, "every picture is written");
    }

private:
    static constexpr int kPictureCount = 3;
    static constexpr int kRecordSize = 17;

    const ScratchFolder m_folder;
    const tav2::host::CPluginModule m_module;
    const P<tav2::test::CRecordingHostLog> m_log = make<tav2::test::CRecordingHostLog>();
    const P<tav2::common::ITAVPlugin> m_plugin = m_module.createPlugin(make<tav2::host::CHost>(m_log).get());
};

} // namespace

constexpr Corpus kSettings = {kSamples, {}};

Read prepareSettingsReader() {
    return [encoder = std::make_shared<Encoder>()](std::string_view input) { encoder->read(input); };
}

} // namespace vimo::test
