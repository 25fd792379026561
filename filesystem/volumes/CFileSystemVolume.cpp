#include "filesystem/volumes/CFileSystemVolume.h"

#include "core/errors/CException.h"
#include "core/errors/Win32Errors.h"
#include "core/object/Cast.h"
#include "core/win32/NativePath.h"
#include "data/IArray.h"
#include "data/uri/IPathes.h"
#include "filesystem/disk/DiskItems.h"
#include "filesystem/shell/ShellURIs.h"
#include "filesystem/volumes/CDeviceManager.h"
#include "strings/WideText.h"

#include <optional>

namespace vimo::win32 {

namespace {

String toRoot(const String& idOrRoot) {
    constexpr std::wstring_view kPrefix = CFileSystemVolume::kIdPrefix;
    const WideText text(idOrRoot);
    if (!text.view().starts_with(kPrefix))
        return idOrRoot;
    return CVolumeManager::normalizeRootPath(fromWide(text.view().substr(kPrefix.size())));
}

/// The drive letter of an item, in upper case.
std::optional<String> getDrive(const IURI* uri) {
    const std::wstring path = withoutLongPathPrefix(getNativePath(toFileURI(uri).get()));
    if (!startsWithDrive(path))
        return std::nullopt;
    return fromWide(path.substr(0, 2))->toUpperCase();
}

/// An item outside the file system has no drive either.
std::optional<String> tryGetDrive(const IURI* uri) {
    try {
        return getDrive(uri);
    } catch (const CError&) {
        return std::nullopt;
    }
}

} // namespace

CFileSystemVolume::CFileSystemVolume(const String& idOrRoot) : m_root(toRoot(idOrRoot)) {}

String CFileSystemVolume::getId() const {
    const String name = m_volumes.getVolumeNameForMountPoint(m_root);
    if (GetLastError() == ERROR_PATH_NOT_FOUND && !isExistingFolder(WideText(m_root).c_str()))
        throwWin32Error(ERROR_PATH_NOT_FOUND);
    return String(kIdPrefix) + (name->isNull() ? m_root : name);
}

String CFileSystemVolume::getLabel() const {
    return m_volumes.getVolumeLabel(m_root);
}

P<IConstEnum> CFileSystemVolume::getMountPoints() const {
    const String name = m_volumes.getVolumeNameForMountPoint(m_root);
    const P<IConstEnum> known = name->isNull() ? nullptr : m_volumes.getVolumePathNames(name);
    const auto isMountPoint = [&](const String& drive) {
        return drive == m_root || (!name->isNull() && m_volumes.getVolumeNameForMountPoint(drive) == name);
    };

    const P<IArray> mountPoints = makeArray();
    for (const P<IConstEnum> paths = known ? known : m_volumes.getLogicalDrives(); paths->hasMore();) {
        const PC<IBase> next = paths->next();
        const String path = cast<IString>(next);
        if (known || isMountPoint(path))
            mountPoints->add(getURIFromNativePath(CVolumeManager::normalizeRootPath(path)));
    }
    return mountPoints->getConstEnum();
}

std::int64_t CFileSystemVolume::getFreeSpace() const {
    std::int64_t bytes = 0;
    m_volumes.getDiskFreeSpace(m_root, nullptr, &bytes);
    return bytes;
}

std::int64_t CFileSystemVolume::getFreeSpaceForCaller() const {
    std::int64_t bytes = 0;
    m_volumes.getDiskFreeSpace(m_root, &bytes, nullptr);
    return bytes;
}

String CFileSystemVolume::getDiskDriveLocation() const {
    constexpr int kShortestLocation = 4;
    const String name = m_volumes.getVolumeNameForMountPoint(m_root);
    if (name->isNull())
        return {};

    const CDeviceManager devices(CDeviceManager::kVolumeInterface);
    SP_DEVINFO_DATA volume{};
    SP_DEVINFO_DATA disk{};
    SP_DEVINFO_DATA connection{};
    if (!devices.findVolumeInterface(&volume, name) || !devices.getParentDevice(&disk, &volume) ||
        !devices.getDeviceRegistryProperty(&disk, SPDRP_CLASS)->equalsNoCase(L"DiskDrive") ||
        !devices.getParentDevice(&connection, &disk))
        return {};
    const String location = devices.getDeviceRegistryProperty(&connection, SPDRP_LOCATION_INFORMATION);
    return location->getLength() >= kShortestLocation ? location : String();
}

String CFileSystemVolume::getSerialNumber(const IURI* uri) const {
    const auto drive = getDrive(uri);
    return drive ? m_volumes.getSerialNumber(*drive) : String::empty();
}

bool CFileSystemVolume::isRemovable(const IURI* uri) const {
    const auto drive = tryGetDrive(uri);
    return drive && m_volumes.isRemovable(*drive);
}

bool CFileSystemVolume::isRemote(const IURI* uri) const {
    return !uri->getHost()->isEmpty() || getDriveType(uri) == DRIVE_REMOTE;
}

bool CFileSystemVolume::isCD(const IURI* uri) const {
    return getDriveType(uri) == DRIVE_CDROM;
}

int CFileSystemVolume::getDriveType(const IURI* uri) const {
    const auto drive = tryGetDrive(uri);
    return drive ? m_volumes.getDriveType(*drive) : DRIVE_UNKNOWN;
}

} // namespace vimo::win32
