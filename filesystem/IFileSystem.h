#pragma once

#include "data/IEnum.h"
#include "data/uri/IURI.h"
#include "filesystem/ICopyProgress.h"
#include "filesystem/IFileInformation.h"
#include "filesystem/IFileObject.h"
#include "filesystem/volumes/IFileSystemVolume.h"

namespace vimo {

class IFileSystem;

/// Hears of drives that come and go, on the thread that added the file system's first listener, while that pumps
/// messages. The listener added last hears first.
class IFileSystemVolumeListener : public virtual IBase {
public:
    virtual void onVolumeArrived(IFileSystem* fileSystem, const IURI* root) = 0;
    virtual void onVolumeRemoved(IFileSystem* fileSystem, const IURI* root) = 0;
};

/// Understands some kinds of URI and works on the items that they name. The URI of a folder ends in "/". Any thread
/// may call a file system.
class IFileSystem : public virtual IBase {
public:
    virtual bool supportsURI(const IURI* uri) const = 0;

    /// Whether the text has the form of this file system's volume ids.
    virtual bool isVolumeId(const String& id) const = 0;

    /// The volume that holds an item.
    virtual P<IFileSystemVolume> getVolumeOfURI(const IURI* uri) const = 0;

    /// Throws `CInvalidVolumeIDError` for a text that is no volume id.
    virtual P<IFileSystemVolume> getVolume(const String& id) const = 0;

    /// The ids, as `IString` objects, of the volumes with URIs of that scheme; of all volumes for the null string.
    virtual P<IConstEnum> getVolumeIds(const String& scheme) const = 0;

    /// Keeps no reference: the listener must be removed before its last reference is released.
    virtual void addVolumeListener(IFileSystemVolumeListener* listener) = 0;
    virtual void addOwnedVolumeListener(IFileSystemVolumeListener* listener) = 0;
    virtual void removeVolumeListener(IFileSystemVolumeListener* listener) = 0;

    /// The bytes that the caller may still use on the item's volume.
    virtual std::int64_t getAvailableSpace(const IURI* uri) const = 0;

    /// The roots of the namespace, as `IURI` objects.
    virtual P<IConstEnum> getRootURIs() const = 0;

    /// The chain of folders from the root down to the item, as `IURI` objects.
    virtual P<IConstEnum> getPathFromRoot(const IURI* uri) const = 0;

    /// The entries whose names match a pattern of "*" and "?"; all of them for an empty one. A folder that cannot be
    /// listed has none.
    virtual P<IFileObjectCursor> getFolderCursor(const IURI* folder, const String& filter) const = 0;

    /// The entries as the shell shows them.
    virtual P<IFileObjectCursor> getShellFolderCursor(const IURI* folder) const = 0;

    virtual bool isShellURI(const IURI* uri) const = 0;

    /// Throws `CFileNotFoundError` for a missing item.
    virtual P<IFileObject> getFileObject(const IURI* uri) const = 0;

    /// The icon of the file system itself; null when it has none.
    virtual P<IURI> getIconURI() const = 0;

    /// Always null.
    virtual P<IBase> getNullObject(const IBase* ignored) const = 0;

    virtual P<IFileInformation> getFileInformation(const IURI* uri) const = 0;

    /// Copies one file. A copy that `progress`, which may be null, stops is no error and leaves no partial target.
    /// A file system that cannot copy between these URIs throws `CMethodNotImplementedError`, as this default does.
    virtual void copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress);

    /// The deletes answer false when there was nothing to delete, and throw when they fail. An `undoable` one moves
    /// the item to the recycle bin. A URI names one item: "*" and "?" are no wildcards.
    virtual bool deleteFile(const IURI* uri, bool undoable) = 0;

    /// The folder must be empty, unless it goes to the recycle bin.
    virtual bool deleteFolder(const IURI* uri, bool undoable) = 0;

    /// Links are removed, not followed.
    virtual bool deleteFolderRecursive(const IURI* uri, bool undoable) = 0;

    /// Creates a folder and its missing parents. False for the root of a drive that does not exist.
    virtual bool createFolder(const IURI* uri, bool failIfExists) = 0;
};

} // namespace vimo
