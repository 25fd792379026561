#pragma once

#include "core/object/CObject.h"
#include "filesystem/CVolumeListeners.h"
#include "filesystem/IFileSystemManager.h"

namespace vimo {

/// A file-system manager that starts without file systems.
///
/// When several support a URI, the oldest gets the deletes, `createFolder`, `isShellURI` and `getFileInformation`, and
/// the newest all else. Volume events are passed on under the lock, with the manager as their source.
class CFileSystemManager final : public CObject, public IFileSystemManager, public IFileSystemVolumeListener {
public:
    ~CFileSystemManager() override;

    bool supportsURI(const IURI* uri) const override;
    bool isVolumeId(const String& id) const override;
    P<IFileSystemVolume> getVolumeOfURI(const IURI* uri) const override;
    P<IFileSystemVolume> getVolume(const String& id) const override;
    P<IConstEnum> getVolumeIds(const String& scheme) const override;
    void addVolumeListener(IFileSystemVolumeListener* listener) override { addListener(listener, false); }
    void addOwnedVolumeListener(IFileSystemVolumeListener* listener) override { addListener(listener, true); }
    void removeVolumeListener(IFileSystemVolumeListener* listener) override;
    std::int64_t getAvailableSpace(const IURI* uri) const override;
    P<IConstEnum> getRootURIs() const override;
    P<IConstEnum> getPathFromRoot(const IURI* uri) const override;
    P<IFileObjectCursor> getFolderCursor(const IURI* folder, const String& filter) const override;
    P<IFileObjectCursor> getShellFolderCursor(const IURI* folder) const override;
    bool isShellURI(const IURI* uri) const override;
    P<IFileObject> getFileObject(const IURI* uri) const override;
    P<IURI> getIconURI() const override { return nullptr; }
    P<IBase> getNullObject(const IBase*) const override { return nullptr; }
    P<IFileInformation> getFileInformation(const IURI* uri) const override;
    void copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) override;
    bool deleteFile(const IURI* uri, bool undoable) override;
    bool deleteFolder(const IURI* uri, bool undoable) override;
    bool deleteFolderRecursive(const IURI* uri, bool undoable) override;
    bool createFolder(const IURI* uri, bool failIfExists) override;

    void addFileSystem(IFileSystem* fileSystem) override;
    void removeFileSystem(IFileSystem* fileSystem) override;
    std::int64_t getFileSize(const IURI* uri) const override;
    P<IFileTimes> getFileTimes(const IURI* uri) const override;
    bool isFile(const IURI* uri) const override;
    bool isFolder(const IURI* uri) const override;
    bool moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) override;
    bool moveFile(const IURI* source, const IURI* target, bool overwrite) override;
    bool moveFolder(const IURI* source, const IURI* target, bool overwrite) override;

    void onVolumeArrived(IFileSystem* fileSystem, const IURI* root) override;
    void onVolumeRemoved(IFileSystem* fileSystem, const IURI* root) override;

private:
    enum class Order { OldestFirst, NewestFirst };

    // The private operations expect the lock to be held, unless they take it themselves.

    /// A copy of the list, which a file system may change while it is being called.
    std::vector<P<IFileSystem>> getFileSystems(Order order) const;

    /// Null when no file system supports the URI.
    P<IFileSystem> findFileSystem(const IURI* uri, Order order) const;
    P<IFileSystem> findFileSystemOfVolume(const String& id) const;

    /// Calls an operation, whose first argument is the URI, of the file system that supports it.
    template <class Operation, class... Args>
    auto route(Order order, Operation operation, const IURI* uri, const Args&... args) const;
    bool routeDelete(bool (IFileSystem::*operation)(const IURI*, bool), const IURI* uri, bool undoable);

    template <class Operation, class... Args>
    P<IConstEnum> merge(Operation operation, const Args&... args) const;

    void addListener(IFileSystemVolumeListener* listener, bool owned);
    void stopListening();

    /// Null where `getFileObject` throws a `CError`.
    P<IFileObject> findFileObject(const IURI* uri) const;
    P<IFileObject> requireFileObject(const IURI* uri) const;

    /// The URI by which an item calls itself, which for a shell item may be a "file" URI; `uri` for a missing one.
    PC<IURI> getOwnURI(const IURI* uri) const;

    /// The same for a folder that may not exist yet: it is named after the nearest one above it that does.
    PC<IURI> getOwnFolderURI(const IURI* folder) const;

    void copyThroughStreams(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress);
    void putTreeInPlace(const IURI* copy, const IURI* target, const IURI* source);

    /// Throws unless `source` is a folder that may be copied into `target`.
    void requireMovableTree(const IURI* source, const IURI* target) const;
    /// Copies a folder into a new one, which must not exist yet.
    void copyTree(const IURI* source, const IURI* target);
    void copyEntries(const IURI* source, const IURI* target);
    void createEmptyTarget(const IURI* source, const IURI* target);

    /// Whether an item is a link on a disk of Windows.
    bool isLink(const IURI* uri) const;
    /// An item beside `uri`, in the same folder, that does not exist yet.
    P<IURI> getFreshURIBeside(const IURI* uri, bool isFolder);
    /// Removes what an operation made, whatever stands in the way.
    void removeQuietly(const IURI* uri);

    /// The folders above `uri` that do not exist, the innermost first.
    std::vector<PC<IURI>> findMissingFoldersAbove(const IURI* uri) const;

    /// Deletes each of the folders in turn while they are empty.
    void removeEmptyFolders(const std::vector<PC<IURI>>& folders);

    CMutex m_lock;
    std::vector<P<IFileSystem>> m_fileSystems;
    CVolumeListeners m_listeners;
};

} // namespace vimo
