#pragma once

#include "core/object/CObject.h"
#include "core/win32/Handles.h"
#include "data/streams/IStream.h"
#include "data/uri/IURI.h"

#include <bit>
#include <cstdint>
#include <string>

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
///
/// The format empties the stream only after `reserve`, and opens the side file after that: a refused open must leave
/// both files as they were. Between the two, the side file is let go for a moment, since its own open shares it with
/// nobody; a program that takes it just then makes that open fail after the stream has been emptied.
class CX264MetadataWriter final : public vimo::CObject {
public:
    /// No file is touched yet.
    explicit CX264MetadataWriter(const vimo::IURI* target);

    /// Removes a file that `reserve` made and `open` never took.
    ~CX264MetadataWriter() override;

    CX264MetadataWriter(const CX264MetadataWriter&) = delete;
    CX264MetadataWriter& operator=(const CX264MetadataWriter&) = delete;

    /// Makes sure that the side file can be written beside the stream, and holds it until `open` or `close`: it opens
    /// the file for writing as it is, shared with nobody, or makes it where nothing has its name. Nothing that is
    /// there changes, and `close` removes a file that it made.
    ///
    /// Throws `common::CTAVError`, naming the target, when Windows would read the side file's path as another than
    /// the target's followed by ".metadata", or when both are one file under two names (a hard link, or a link that
    /// Windows follows). Throws what the stream would throw when the file cannot be opened or made, such as
    /// `vimo::CFileNotFoundError` for a missing folder, or `vimo::CFileAccessDeniedError`. A target without a native
    /// path is left to the stream to report.
    void reserve();

    /// Creates or truncates the file, and shares it with nobody.
    void open();

    /// Throws `vimo::CStreamClosedError` unless the file is open.
    void writeRecord(const MetadataRecord* record);

    /// Lets the file go; one that `reserve` made and `open` never took is removed.
    void close() noexcept;

private:
    [[noreturn]] void refuse(const char* reason) const;

    /// Opens or makes the file at `path` for `reserve`.
    void claim(const std::wstring& path);

    /// Lets the file that `reserve` holds go, and removes it unless told to keep it or it was there before.
    void releaseClaim(bool keepTheFile) noexcept;

    const vimo::P<vimo::IURI> m_target;
    const vimo::P<vimo::IURI> m_uri;
    vimo::P<vimo::IOutStream> m_stream;
    vimo::win32::FileHandle m_claim;
    bool m_claimMadeTheFile = false;
};

} // namespace tav2::x264::metadata
