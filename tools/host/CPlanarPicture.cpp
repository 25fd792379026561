#include "tools/host/CPlanarPicture.h"

namespace tav2::host {

namespace {

class CPlaneView final : public vimo::CObject, public common::IPicturePlane {
public:
    CPlaneView(common::IPicture* picture, std::uint8_t* data) : m_picture(picture), m_data(data) {}

    std::uint8_t* getData() override { return m_data; }

private:
    const vimo::P<common::IPicture> m_picture;
    std::uint8_t* const m_data;
};

} // namespace

CPlanarPicture::CPlanarPicture(int width, int height, common::PixelFormat format)
    : m_width(width), m_height(height), m_format(format), m_samples(getLumaSize() + 2 * getChromaSize()) {}

std::span<std::uint8_t> CPlanarPicture::getSamples(int plane) {
    const std::span samples(m_samples);
    return plane == 0 ? samples.first(getLumaSize())
                      : samples.subspan(getLumaSize() + (plane - 1) * getChromaSize(), getChromaSize());
}

vimo::P<common::IPicturePlane> CPlanarPicture::getPlane(int index, int x, int y, int /*width*/, int /*height*/) {
    const int offset = index == 0 ? y * m_width + x : y / 2 * getChromaWidth() + x / 2;
    return vimo::make<CPlaneView>(this, getSamples(index).data() + offset);
}

} // namespace tav2::host
