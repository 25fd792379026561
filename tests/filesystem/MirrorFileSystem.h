/*
 * Serves "mirror:" URIs in tests by mapping them onto a folder on disk and handing the request
 * back to the global manager, which then routes it by the new scheme. The stream factory does the
 * mapping, and gives the streams through which items are copied. Several queries have fixed
 * answers of null, zero or false. The public fields let a test set an answer or see what arrived.
 */
#pragma once

#include "data/IArray.h"
#include "data/streams/IStreamManager.h"
#include "filesystem/IFileSystemManager.h"
#include "tests/support/RedirectingStreamFactory.h"

namespace vimo::test {

/// A file system of another kind, as a host might register one: "mirror:/a" is the item "a" of a folder on disk. It
/// cannot copy, so that falls to the streams. It serves its scheme in the singletons for as long as it lives.
class MirrorFileSystem final : public CObject, public IFileSystem {
public:
    // The streams are registered first, so that items can be opened by the time the manager knows
    // this file system.
    explicit MirrorFileSystem(P<IURI> folder) : m_streams(make<RedirectingStreamFactory>("mirror", std::move(folder))) {
        getGlobalObject<IStreamManager>()->addStreamFactory(m_streams.get());
        getGlobalObject<IFileSystemManager>()->addFileSystem(this);
    }

    // Undoes the constructor in reverse order, while m_streams still holds the factory.
    ~MirrorFileSystem() override {
        getGlobalObject<IFileSystemManager>()->removeFileSystem(this);
        getGlobalObject<IStreamManager>()->removeStreamFactory(m_streams.get());
    }

    bool supportsURI(const IURI* uri) const override { return uri->hasScheme("mirror"); }
    bool isVolumeId(const String&) const override { return false; }
    P<IFileSystemVolume> getVolumeOfURI(const IURI* uri) const override { return disk().getVolumeOfURI(uri); }
    P<IFileSystemVolume> getVolume(const String& id) const override { return disk().getVolume(id); }
    P<IConstEnum> getVolumeIds(const String&) const override { return nullptr; }
    // Keeps the plain pointer and takes no ownership, also for the "owned" variant below. A
    // listener added twice is listed twice, and one removal erases both entries.
    void addVolumeListener(IFileSystemVolumeListener* listener) override { listeners.push_back(listener); }
    void addOwnedVolumeListener(IFileSystemVolumeListener* listener) override { addVolumeListener(listener); }
    void removeVolumeListener(IFileSystemVolumeListener* listener) override { std::erase(listeners, listener); }
    std::int64_t getAvailableSpace(const IURI*) const override { return 0; }
    P<IConstEnum> getRootURIs() const override { return roots->getConstEnum(); }
    P<IConstEnum> getPathFromRoot(const IURI*) const override { return nullptr; }
    P<IFileObjectCursor> getShellFolderCursor(const IURI*) const override { return nullptr; }
    bool isShellURI(const IURI*) const override { return false; }
    P<IURI> getIconURI() const override { return nullptr; }
    P<IBase> getNullObject(const IBase*) const override { return nullptr; }
    P<IFileInformation> getFileInformation(const IURI* uri) const override { return disk().getFileInformation(uri); }

    P<IFileObjectCursor> getFolderCursor(const IURI* folder, const String& filter) const override {
        // A cursor that is set is handed out as the same object on each call, so its position
        // carries over. The mapped URI is a temporary that lives until the call returns.
        return cursor ? cursor : disk().getFolderCursor(m_streams->toDisk(folder).get(), filter);
    }
    P<IFileObject> getFileObject(const IURI* uri) const override {
        return fileObject ? fileObject : disk().getFileObject(m_streams->toDisk(uri).get());
    }
    void copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) override {
        // Noted before the copy starts, so the target is known even if the copy throws.
        lastCopyTarget = target->getDescription();
        IFileSystem::copyFile(source, target, overwrite, progress);
    }
    // The flag is not passed on: whatever the caller gives, the disk is asked with false. Both
    // folder deletions below do the same.
    bool deleteFile(const IURI* uri, bool) override { return disk().deleteFile(m_streams->toDisk(uri).get(), false); }
    bool deleteFolder(const IURI* uri, bool) override {
        return disk().deleteFolder(m_streams->toDisk(uri).get(), false);
    }
    bool deleteFolderRecursive(const IURI* uri, bool) override {
        return disk().deleteFolderRecursive(m_streams->toDisk(uri).get(), false);
    }
    bool createFolder(const IURI* uri, bool failIfExists) override {
        return disk().createFolder(m_streams->toDisk(uri).get(), failIfExists);
    }

    std::vector<IFileSystemVolumeListener*> listeners;
    String lastCopyTarget;
    const P<IConstArray> roots = makeConstArray();

    /// If set, the answers for every URI.
    P<IFileObject> fileObject;
    P<IFileObjectCursor> cursor;

private:
    // This is the manager, which picks a file system by the URI; the disk answers once toDisk has
    // changed the scheme.
    static IFileSystem& disk() { return *getGlobalObject<IFileSystemManager>(); }

    const P<RedirectingStreamFactory> m_streams;
};

} // namespace vimo::test
