#include "tav2_plugins/tav2_x264/CX264MetadataWriter.h"

#include "core/errors/URIErrors.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/CURI.h"

namespace tav2::x264::metadata {

namespace {

constexpr const char* kSuffix = ".metadata";

} // namespace

CX264MetadataWriter::CX264MetadataWriter(const vimo::IURI* target)
    : m_uri(vimo::make<vimo::CURI>(target->getDescription() + kSuffix)) {}

void CX264MetadataWriter::open() {
    // The old stream goes first, or it would lock the new one out.
    close();
    m_stream = vimo::openOutStream(m_uri.get(), vimo::ShareMode::None, vimo::OpenMode::CreateAlways, false);
}

void CX264MetadataWriter::check() const {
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
