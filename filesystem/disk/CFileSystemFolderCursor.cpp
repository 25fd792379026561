#include "filesystem/disk/CFileSystemFolderCursor.h"

#include "core/errors/IStringLocalizer.h"
#include "core/errors/ObjectErrors.h"
#include "filesystem/ItemURIs.h"
#include "strings/WideText.h"

namespace vimo::win32 {

CFileSystemFolderCursor::CFileSystemFolderCursor(const IURI* folder, const String& filter)
    : m_folder(folder->clone()), m_listing(getNativePath(folder), WideText(filter->isEmpty() ? L"*" : filter).view()) {
    setEntry(m_listing.getEntry());
}

P<IURI> CFileSystemFolderCursor::getURI() const {
    if (!m_listing.hasEntry())
        throw CInvalidObjectStateError(L"no current entry", this);
    return getChildURI(m_folder.get(), isFolder() ? getName() + L"/" : getName());
}

bool CFileSystemFolderCursor::next() {
    if (!std::exchange(m_isBeforeFirst, false)) {
        m_listing.advance();
        setEntry(m_listing.getEntry());
    }
    return m_listing.hasEntry();
}

P<IFileObjectCursor> CFileSystemFolderCursor::createFolderCursor() const {
    if (!isFolder())
        throw CError(localize(L"vimo.win32.CFileSystemFolderCursor.notAFolder", L"The file object is not a folder."));
    return make<CFileSystemFolderCursor>(getURI().get());
}

} // namespace vimo::win32
