#pragma once

#include "data/IEnum.h"
#include "data/uri/IURI.h"

#include <cstdint>

namespace vimo {

/// A mounted volume: a drive, a volume mounted in a folder, or a network share. Each answer is asked of the system
/// anew, and a failure throws `CError`. Any thread may call a volume.
class IFileSystemVolume : public virtual IBase {
public:
    /// The text by which `IFileSystem::getVolume` finds the volume again.
    virtual String getId() const = 0;
    virtual String getLabel() const = 0;

    /// The folders at which the volume appears, as `IURI` objects.
    virtual P<IConstEnum> getMountPoints() const = 0;

    /// In bytes, whatever the caller's quota.
    virtual std::int64_t getFreeSpace() const = 0;

    /// Where the volume's disk is attached; the null string when that is not known.
    virtual String getDiskDriveLocation() const = 0;

    /// The serial number of the device behind the drive of `uri`; empty when there is none.
    virtual String getSerialNumber(const IURI* uri) const = 0;
};

namespace win32 {

/// The operations that take a URI answer for the drive letter of that URI, not for this volume. A URI without one is
/// of no kind, except that one with a host is remote.
class IWin32FileSystemVolume : public IFileSystemVolume {
public:
    virtual std::int64_t getFreeSpaceForCaller() const = 0;
    virtual bool isRemovable(const IURI* uri) const = 0;
    virtual bool isRemote(const IURI* uri) const = 0;
    virtual bool isCD(const IURI* uri) const = 0;

    /// One of the DRIVE values of Windows.
    virtual int getDriveType(const IURI* uri) const = 0;
};

} // namespace win32

} // namespace vimo
