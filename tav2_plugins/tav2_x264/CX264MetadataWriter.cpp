#include "tav2_plugins/tav2_x264/CX264MetadataWriter.h"

#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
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

CX264MetadataWriter::~CX264MetadataWriter() {
    close();
}

void CX264MetadataWriter::reserve() {
    close();
    const std::wstring target = vimo::win32::getNativePath(m_target.get());
    if (target.empty())
        return;
    // As Windows reads them: it trims a final dot or blank, and takes "\." for the folder, where the side file's
    // name keeps them.
    const std::wstring stream = vimo::win32::getFullPath(target);
    const std::wstring side = vimo::win32::getFullPath(vimo::win32::getNativePath(m_uri.get()));
    if (side != stream + std::wstring(kSuffix))
        refuse("its side file would not lie beside it");

    claim(vimo::win32::getNativePath(m_uri.get()));
    // A hard link, or a link that Windows follows, makes the side file the stream under another name. Asked once the
    // side file exists, so that a link that leads to a missing stream is found too.
    if (vimo::win32::isSameItem(stream, side)) {
        close();
        refuse("its side file is the stream itself under another name");
    }
}

void CX264MetadataWriter::claim(const std::wstring& path) {
    // Without the right to delete, which an existing file that may be written need not grant.
    m_claim.reset(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!m_claim && GetLastError() == ERROR_FILE_NOT_FOUND) {
        // Made only where nothing has the name, not even a link that leads nowhere, so that the file is surely ours.
        m_claim.reset(
            CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        m_claimMadeTheFile = static_cast<bool>(m_claim);
    }
    if (m_claim)
        return;
    // As the stream would report it.
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED)
        throw vimo::CFileAccessDeniedError(m_uri.get());
    vimo::win32::throwWin32Error(error, {}, m_uri.get());
}

void CX264MetadataWriter::releaseClaim(bool keepTheFile) noexcept {
    if (m_claim && m_claimMadeTheFile && !keepTheFile) {
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        SetFileInformationByHandle(m_claim.get(), FileDispositionInfo, &disposition, sizeof disposition);
    }
    m_claim.reset();
    m_claimMadeTheFile = false;
}

void CX264MetadataWriter::open() {
    // The old stream goes first, and the file that `reserve` holds is let go as it is, or they would lock it out.
    m_stream.reset();
    releaseClaim(true);
    m_stream = vimo::openOutStream(m_uri.get(), vimo::ShareMode::None, vimo::OpenMode::CreateAlways, false);
}

void CX264MetadataWriter::close() noexcept {
    m_stream.reset();
    releaseClaim(false);
}

void CX264MetadataWriter::writeRecord(const MetadataRecord* record) {
    if (!m_stream)
        throw vimo::CStreamClosedError();
    m_stream->write(record, sizeof(*record));
}

} // namespace tav2::x264::metadata
