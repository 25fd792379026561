#pragma once

#include "core/object/CObject.h"
#include "core/win32/Windows.h"
#include "data/IEnum.h"
#include "strings/String.h"

#include <cstdint>

namespace vimo::win32 {

/// The questions that Windows answers about drives and volumes. It looks up those functions that old systems lack, and
/// does without the missing ones. Failures throw the Windows error unless an operation says otherwise.
///
/// A `drive` is any text that starts with a drive letter, blanks and a leading "/" aside. Lists hold `IString` objects.
class CVolumeManager final : public CObject {
public:
    CVolumeManager();

    /// The path with "\" as its last character.
    static String normalizeRootPath(const String& path);

    /// The roots of all drive letters, such as "C:\".
    P<IConstEnum> getLogicalDrives() const;

    /// One of the DRIVE values of Windows.
    int getDriveType(const String& drive) const;

    /// Either result may be null.
    void getDiskFreeSpace(const String& root, std::int64_t* forCaller, std::int64_t* totalFree) const;

    /// The mount point that holds a path; empty when Windows does not tell.
    String getVolumePathName(const String& path) const;
    String getVolumeLabel(const String& root) const;

    /// The GUID names of all volumes; null when the system cannot list them.
    P<IConstEnum> getVolumeNames() const;

    /// The mount points of the volume with that GUID name; null when the system cannot list them.
    P<IConstEnum> getVolumePathNames(const String& volumeName) const;

    /// The GUID name, or the null string; then the thread's last error tells why.
    String getVolumeNameForMountPoint(const String& mountPoint) const;

    /// Fills the buffer with a STORAGE_DEVICE_DESCRIPTOR. The letter must be in upper case. Throws `CError`.
    void getStorageDeviceDescriptor(const String& drive, void* buffer, int size) const;

    /// Empty when the device has none.
    String getSerialNumber(const String& drive) const;

    /// Some devices give their serial number as the hexadecimal codes of swapped character pairs: "3231" for "12".
    /// Any other text is only trimmed.
    static String decodeHexSerialNumber(const String& text);

    bool isCD(const String& drive) const { return getDriveType(drive) == DRIVE_CDROM; }
    bool isRemote(const String& drive) const { return getDriveType(drive) == DRIVE_REMOTE; }

    /// Also true of a fixed disk on a bus from which it can be unplugged.
    bool isRemovable(const String& drive) const;

    bool hasVolumeNameSupport() const noexcept { return m_getVolumeName != nullptr; }

private:
    decltype(GetDiskFreeSpaceExW)* const m_getDiskFreeSpaceEx;
    decltype(GetVolumeNameForVolumeMountPointW)* const m_getVolumeName;
    decltype(GetVolumePathNameW)* const m_getVolumePathName;
    decltype(FindFirstVolumeW)* const m_findFirstVolume;
    decltype(FindNextVolumeW)* const m_findNextVolume;
    decltype(FindVolumeClose)* const m_findVolumeClose;
    decltype(GetVolumePathNamesForVolumeNameW)* const m_getVolumePathNames;
};

} // namespace vimo::win32
