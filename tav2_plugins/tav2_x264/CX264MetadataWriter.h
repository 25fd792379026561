#pragma once

#include "core/object/CObject.h"
#include "data/streams/IStream.h"
#include "data/uri/IURI.h"

#include <bit>
#include <cstdint>

namespace tav2::x264::metadata {

/// What the side file holds for one encoded picture. The time stamps count pictures, which are numbered from 1 in the
/// order in which they are shown; decoding starts earlier, so `dts` may be 0 or negative.
struct [[gnu::packed]] MetadataRecord {
    std::uint8_t keyFrame;
    std::int64_t pts;
    std::int64_t dts;
};

static_assert(sizeof(MetadataRecord) == 17 && std::endian::native == std::endian::little);

/// Writes the side file of a target: nothing but records, in the order of the pictures in the stream.
///
/// The side file lies beside the stream, where a reader of the stream looks for it: its URI is the target's text
/// without the query and the fragment, followed by ".metadata". A query or a fragment names no other file, so with them
/// in it the side file would be the stream itself, and the stream would be emptied before that showed.
class CX264MetadataWriter final : public vimo::CObject {
public:
    /// No file is touched yet.
    explicit CX264MetadataWriter(const vimo::IURI* target);

    /// Creates or truncates the file, and shares it with nobody.
    void open();

    /// Throws what `open` would throw for a file that is there but cannot be opened, and changes nothing. Throws
    /// `common::CTAVError`, naming the target, when Windows would read the side file's path as another than the
    /// target's followed by ".metadata", or when both are one file under two names; a target without a native path
    /// is left to the stream to report.
    void check() const;

    /// Throws `vimo::CStreamClosedError` unless the file is open.
    void writeRecord(const MetadataRecord* record);

    void close() noexcept { m_stream.reset(); }

private:
    [[noreturn]] void refuse(const char* reason) const;

    const vimo::P<vimo::IURI> m_target;
    const vimo::P<vimo::IURI> m_uri;
    vimo::P<vimo::IOutStream> m_stream;
};

} // namespace tav2::x264::metadata
