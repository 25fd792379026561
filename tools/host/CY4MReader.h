#pragma once

#include "data/streams/IStream.h"
#include "strings/String.h"
#include "tools/host/IClip.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tav2::host {

/// Reads a YUV4MPEG2 file of 8-bit 4:2:0 pictures.
class CY4MReader final : public vimo::CObject, public IClip {
public:
    /// Reads the header; throws `vimo::CError` when it is malformed or describes other pictures. Messages call the
    /// file by `name`.
    CY4MReader(vimo::P<vimo::IInStream> stream, const vimo::String& name);

    common::VideoSettings getSettings() const override { return m_settings; }
    int getPictureCount() const override { return m_pictureCount; }
    bool read(CPlanarPicture& picture) override;

private:
    void readHeader();
    void countPictures();
    void parseField(std::string_view field);

    /// The parameters behind a keyword, up to the end of the line.
    std::string readRestOfLine();

    /// Up to `size` bytes; fewer at the end of the file.
    std::string readText(std::size_t size);

    [[noreturn]] void fail(const vimo::String& problem) const;
    [[noreturn]] void failAsCutOff() const;

    const vimo::P<vimo::IInStream> m_stream;
    const vimo::String m_name;
    common::VideoSettings m_settings;
    int m_pictureCount = 0;
    /// What follows the pictures read so far, or -1 when the stream cannot tell.
    std::int64_t m_bytesLeft = -1;
    int m_picturesRead = 0;
};

} // namespace tav2::host
