#include "tav2_plugins/tav2_x264/CX264MetadataWriter.h"

#include "core/errors/URIErrors.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/CURI.h"
#include "data/uri/IPathes.h"
#include "filesystem/disk/DiskItems.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"
#include "tav2_plugins/common/CTAVError.h"

#include <string>

namespace tav2::x264::metadata {

namespace {

constexpr std::wstring_view kSuffix = L".metadata";

/// The text of the target up to its query or its fragment, whichever comes first, followed by the suffix.
vimo::String sideFileText(const vimo::IURI* target) {
    const vimo::WideText text(target->getDescription());
    std::wstring side(text.view().substr(0, text.view().find_first_of(L"?#")));
    return vimo::fromWide(side.append(kSuffix));
}

} // namespace

void CX264MetadataWriter::refuse(const char* reason) const {
    throw common::CTAVError(
        vimo::formatString("CX264Format: %s cannot be written, since %s", m_target->getDescription(), reason));
}

CX264MetadataWriter::CX264MetadataWriter(const vimo::IURI* target)
    : m_target(target->clone()), m_uri(vimo::make<vimo::CURI>(sideFileText(target))) {}

void CX264MetadataWriter::open() {
    // The old stream goes first, or it would lock the new one out.
    close();
    m_stream = vimo::openOutStream(m_uri.get(), vimo::ShareMode::None, vimo::OpenMode::CreateAlways, false);
}

void CX264MetadataWriter::check() const {
    const std::wstring target = vimo::win32::getNativePath(m_target.get());
    if (target.empty())
        return;
    // As Windows reads them: it trims a final dot or blank, and takes "\." for the folder, where the side file's
    // name keeps them.
    const std::wstring stream = vimo::win32::getFullPath(target);
    const std::wstring side = vimo::win32::getFullPath(vimo::win32::getNativePath(m_uri.get()));
    if (side != stream + std::wstring(kSuffix))
        refuse("its side file would not lie beside it");
    // A hard link, or a link that Windows follows, makes the side file the stream under another name.
    if (vimo::win32::isSameItem(stream, side))
        refuse("its side file is the stream itself under another name");
    try {
        vimo::openOutStream(m_uri.get(), vimo::ShareMode::None, vimo::OpenMode::OpenExisting, false)->close();
    } catch (const vimo::CFileNotFoundError&) {
        // `open` makes it; a missing folder is reported there.
    }
}

void CX264MetadataWriter::writeRecord(const MetadataRecord* record) {
    if (!m_stream)
        throw vimo::CStreamClosedError();
    m_stream->write(record, sizeof(*record));
}

} // namespace tav2::x264::metadata
