#pragma once

#include "core/object/CObject.h"
#include "tav2_plugins/common/IPicture.h"

#include <span>
#include <vector>

namespace tav2::host {

/// A 4:2:0 picture in one buffer. An odd size is rounded up for the chroma planes.
class CPlanarPicture final : public vimo::CObject, public common::IPicture {
public:
    CPlanarPicture(int width, int height, common::PixelFormat format);

    /// The samples of a plane by its number, and those of the two chroma planes by their meaning.
    std::span<std::uint8_t> getSamples(int plane);
    std::span<std::uint8_t> getCb() { return getSamples(m_format == common::PixelFormat::YV12 ? 2 : 1); }
    std::span<std::uint8_t> getCr() { return getSamples(m_format == common::PixelFormat::YV12 ? 1 : 2); }

    int getWidth() const override { return m_width; }
    int getHeight() const override { return m_height; }
    common::PixelFormat getFormat() const override { return m_format; }
    vimo::P<common::IPicturePlane> getPlane(int index, int x, int y, int width, int height) override;

private:
    std::size_t getLumaSize() const { return static_cast<std::size_t>(m_width) * m_height; }
    int getChromaWidth() const { return (m_width + 1) / 2; }
    std::size_t getChromaSize() const { return static_cast<std::size_t>(getChromaWidth()) * ((m_height + 1) / 2); }

    const int m_width;
    const int m_height;
    const common::PixelFormat m_format;
    std::vector<std::uint8_t> m_samples;
};

} // namespace tav2::host
