#include "tools/host/CSampleClip.h"

namespace tav2::host {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kFrameRate = 25;
constexpr int kPictureCount = 3 * kFrameRate;
constexpr int kSquareSize = 40;

template <class Sample>
void paint(std::span<std::uint8_t> plane, int width, Sample sampleAt) {
    for (int index = 0; std::uint8_t & sample : plane) {
        sample = static_cast<std::uint8_t>(sampleAt(index % width, index / width));
        ++index;
    }
}

} // namespace

common::VideoSettings CSampleClip::getSettings() const {
    return {.width = kWidth, .height = kHeight, .frameRateDenominator = 1, .frameRateNumerator = kFrameRate};
}

int CSampleClip::getPictureCount() const {
    return kPictureCount;
}

bool CSampleClip::read(CPlanarPicture& picture) {
    if (m_picturesRead == kPictureCount)
        return false;
    const int left = m_picturesRead++ * (kWidth - kSquareSize) / kPictureCount;
    const int top = (kHeight - kSquareSize) / 2;
    paint(picture.getSamples(0), kWidth, [=](int x, int y) {
        return x >= left && x < left + kSquareSize && y >= top && y < top + kSquareSize ? 235 : 110;
    });
    paint(picture.getCb(), kWidth / 2, [](int x, int) { return 48 + x; });
    paint(picture.getCr(), kWidth / 2, [](int, int y) { return 40 + 2 * y; });
    return true;
}

} // namespace tav2::host
