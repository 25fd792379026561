#pragma once

#include "filesystem/disk/CFolderListing.h"
#include "filesystem/disk/TDiskFileObject.h"

namespace vimo::win32 {

/// The entries of a folder on disk, without "." and "..". A folder that cannot be listed has none.
class CFileSystemFolderCursor final : public TDiskFileObject<IFileObjectCursor>, public IFallibleCursor {
public:
    /// The filter is a pattern of "*" and "?" for names in the folder; an empty one lets everything pass, and one with
    /// a separator, or of nothing but dots and blanks, matches nothing.
    explicit CFileSystemFolderCursor(const IURI* folder, const String& filter = {});

    /// The text of the folder's URI.
    String getDescription() const override { return m_folder->getDescription(); }

    /// Behind the last entry it throws `CInvalidObjectStateError`, and so does all that would change the entry.
    P<IURI> getURI() const override;
    String getTypeDescription() const override { return String::empty(); }

    bool next() override;
    P<IFileObjectCursor> createFolderCursor() const override;
    bool hasFailed() const override { return m_listing.hasFailed(); }

private:
    const P<IURI> m_folder;
    CFolderListing m_listing;
    bool m_isBeforeFirst = true;
};

} // namespace vimo::win32
