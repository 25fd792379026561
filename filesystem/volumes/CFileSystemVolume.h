#pragma once

#include "filesystem/volumes/CVolumeManager.h"
#include "filesystem/volumes/IFileSystemVolume.h"

namespace vimo::win32 {

/// A volume of Windows. Its id is "osfs:" and its GUID name or, where it has none, its root.
class CFileSystemVolume final : public CObject, public IWin32FileSystemVolume {
public:
    static constexpr const wchar_t* kIdPrefix = L"osfs:";

    /// Takes an id or the path of a root; the volume need not exist.
    explicit CFileSystemVolume(const String& idOrRoot);

    /// Throws `CFileNotFoundError` when there is no such root.
    String getId() const override;
    String getLabel() const override;
    P<IConstEnum> getMountPoints() const override;
    std::int64_t getFreeSpace() const override;
    String getDiskDriveLocation() const override;
    String getSerialNumber(const IURI* uri) const override;

    std::int64_t getFreeSpaceForCaller() const override;
    bool isRemovable(const IURI* uri) const override;
    bool isRemote(const IURI* uri) const override;
    bool isCD(const IURI* uri) const override;
    int getDriveType(const IURI* uri) const override;

private:
    const String m_root;
    const CVolumeManager m_volumes;
};

} // namespace vimo::win32
