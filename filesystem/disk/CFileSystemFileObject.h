#pragma once

#include "filesystem/disk/TDiskFileObject.h"

namespace vimo::win32 {

/// A file, folder or drive on disk as it was when the object was made. A drive is named like "System (C:)".
class CFileSystemFileObject final : public TDiskFileObject<IFileObject> {
public:
    /// Throws `CFileNotFoundError` for a missing item, `CError` for any other failure.
    explicit CFileSystemFileObject(const IURI* uri);

    String getName() const override { return m_name; }
    P<IURI> getURI() const override { return m_uri; }

    /// Empty for an extension that Windows does not know.
    String getTypeDescription() const override;

private:
    void readDrive(const std::wstring& drive);

    const P<IURI> m_uri;
    String m_name;
};

} // namespace vimo::win32
