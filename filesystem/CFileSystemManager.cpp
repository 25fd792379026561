// Routing, volume events and the questions about files.

#include "filesystem/CFileSystemManager.h"

#include "core/containers/Registrations.h"
#include "core/errors/URIErrors.h"
#include "data/IArray.h"
#include "filesystem/ItemURIs.h"
#include "system/time/CFileTimes.h"

#include <algorithm>

namespace vimo {

// Hands a request to one registered file system that supports its URI or volume id, or joins the
// answers of the whole list. Requests by URI pass through `route` or `routeDelete`, which take the
// lock, search a copy of the list in the given order and call the file system while still holding
// the lock. These calls nest on one thread, so `m_lock` has to be re-entrant. The manager listens
// to its file systems while it has listeners of its own. The questions about files rest on
// `findFileObject`, which turns errors into null, and copying and moving build on them.
CFileSystemManager::~CFileSystemManager() {
    // A file system that lives on must not keep a pointer to this listener.
    if (!m_listeners.isEmpty())
        stopListening();
}

void CFileSystemManager::addFileSystem(IFileSystem* fileSystem) {
    const CScopedLock lock(m_lock);
    m_fileSystems.emplace_back(fileSystem);
    // Keeps a late file system in step with the earlier ones: `addListener` subscribes to the list
    // only when the first listener comes.
    if (!m_listeners.isEmpty())
        fileSystem->addVolumeListener(this);
}

void CFileSystemManager::removeFileSystem(IFileSystem* fileSystem) {
    // Declared before the lock, so it is destroyed after the lock is released: if this is the last
    // reference, the file system is not destroyed under the lock.
    P<IFileSystem> removed;
    const CScopedLock lock(m_lock);
    removed = takeRegistration(m_fileSystems, fileSystem);
    if (removed)
        removed->removeVolumeListener(this);
}

std::vector<P<IFileSystem>> CFileSystemManager::getFileSystems(Order order) const {
    // A copy, taken under the lock: another thread may add or remove a file system meanwhile.
    const CScopedLock lock(m_lock);
    // New file systems are appended, so the list runs from oldest to newest: with A, B, C added in
    // turn, `OldestFirst` gives A, B, C and `NewestFirst` gives C, B, A.
    return order == Order::OldestFirst ? m_fileSystems : std::vector(m_fileSystems.rbegin(), m_fileSystems.rend());
}

P<IFileSystem> CFileSystemManager::findFileSystem(const IURI* uri, Order order) const {
    for (const P<IFileSystem>& fileSystem : getFileSystems(order)) {
        if (fileSystem->supportsURI(uri))
            return fileSystem;
    }
    return nullptr;
}

P<IFileSystem> CFileSystemManager::findFileSystemOfVolume(const String& id) const {
    for (const P<IFileSystem>& fileSystem : getFileSystems(Order::NewestFirst)) {
        if (fileSystem->isVolumeId(id))
            return fileSystem;
    }
    return nullptr;
}

template <class Operation, class... Args>
auto CFileSystemManager::route(Order order, Operation operation, const IURI* uri, const Args&... args) const {
    // Held until the operation returns, so the file system found cannot be removed by another
    // thread between the search and the call.
    const CScopedLock lock(m_lock);
    const P<IFileSystem> fileSystem = findFileSystem(uri, order);
    if (!fileSystem)
        throw CURITypeNotSupportedError(uri);
    return (*fileSystem.*operation)(uri, args...);
}

// Unlike `route`, a URI that no file system supports gives false here, not an exception.
// `moveFile` and `moveFolder` pass that false on, and `removeEmptyFolders` stops at it.
bool CFileSystemManager::routeDelete(bool (IFileSystem::*operation)(const IURI*, bool), const IURI* uri,
                                     bool undoable) {
    const CScopedLock lock(m_lock);
    const P<IFileSystem> fileSystem = findFileSystem(uri, Order::OldestFirst);
    return fileSystem && (*fileSystem.*operation)(uri, undoable);
}

template <class Operation, class... Args>
P<IConstEnum> CFileSystemManager::merge(Operation operation, const Args&... args) const {
    const CScopedLock lock(m_lock);
    const P<IConstArray> all = makeConstArray();
    // The results follow the order of registration. A file system that returns null adds nothing,
    // but one that throws ends the whole call.
    for (const P<IFileSystem>& fileSystem : getFileSystems(Order::OldestFirst)) {
        if (const P<IConstEnum> some = (*fileSystem.*operation)(args...))
            all->addAll(some.get());
    }
    return all->getConstEnum();
}

bool CFileSystemManager::supportsURI(const IURI* uri) const {
    const CScopedLock lock(m_lock);
    // The order cannot change this answer, since one match anywhere is enough.
    return findFileSystem(uri, Order::NewestFirst) != nullptr;
}

bool CFileSystemManager::isVolumeId(const String& id) const {
    const CScopedLock lock(m_lock);
    return findFileSystemOfVolume(id) != nullptr;
}

P<IFileSystemVolume> CFileSystemManager::getVolumeOfURI(const IURI* uri) const {
    return route(Order::NewestFirst, &IFileSystem::getVolumeOfURI, uri);
}

P<IFileSystemVolume> CFileSystemManager::getVolume(const String& id) const {
    const CScopedLock lock(m_lock);
    // Where several file systems know the id, the newest one answers, as with URIs.
    const P<IFileSystem> fileSystem = findFileSystemOfVolume(id);
    if (!fileSystem)
        throw CInvalidVolumeIDError(id);
    return fileSystem->getVolume(id);
}

P<IConstEnum> CFileSystemManager::getVolumeIds(const String& scheme) const {
    return merge(&IFileSystem::getVolumeIds, scheme);
}

std::int64_t CFileSystemManager::getAvailableSpace(const IURI* uri) const {
    return route(Order::NewestFirst, &IFileSystem::getAvailableSpace, uri);
}

P<IConstEnum> CFileSystemManager::getRootURIs() const {
    return merge(&IFileSystem::getRootURIs);
}

P<IConstEnum> CFileSystemManager::getPathFromRoot(const IURI* uri) const {
    return route(Order::NewestFirst, &IFileSystem::getPathFromRoot, uri);
}

P<IFileObjectCursor> CFileSystemManager::getFolderCursor(const IURI* folder, const String& filter) const {
    return route(Order::NewestFirst, &IFileSystem::getFolderCursor, folder, filter);
}

P<IFileObjectCursor> CFileSystemManager::getShellFolderCursor(const IURI* folder) const {
    return route(Order::NewestFirst, &IFileSystem::getShellFolderCursor, folder);
}

bool CFileSystemManager::isShellURI(const IURI* uri) const {
    return route(Order::OldestFirst, &IFileSystem::isShellURI, uri);
}

P<IFileObject> CFileSystemManager::getFileObject(const IURI* uri) const {
    return route(Order::NewestFirst, &IFileSystem::getFileObject, uri);
}

P<IFileInformation> CFileSystemManager::getFileInformation(const IURI* uri) const {
    return route(Order::OldestFirst, &IFileSystem::getFileInformation, uri);
}

bool CFileSystemManager::deleteFile(const IURI* uri, bool undoable) {
    return routeDelete(&IFileSystem::deleteFile, uri, undoable);
}

bool CFileSystemManager::deleteFolder(const IURI* uri, bool undoable) {
    return routeDelete(&IFileSystem::deleteFolder, uri, undoable);
}

bool CFileSystemManager::deleteFolderRecursive(const IURI* uri, bool undoable) {
    return routeDelete(&IFileSystem::deleteFolderRecursive, uri, undoable);
}

bool CFileSystemManager::createFolder(const IURI* uri, bool failIfExists) {
    return route(Order::OldestFirst, &IFileSystem::createFolder, uri, failIfExists);
}

void CFileSystemManager::addListener(IFileSystemVolumeListener* listener, bool owned) {
    const CScopedLock lock(m_lock);
    // Only the first listener makes the manager subscribe; later ones share that subscription, so
    // an event reaches the manager once per file system however many listeners there are.
    if (m_listeners.isEmpty()) {
        try {
            for (const P<IFileSystem>& fileSystem : getFileSystems(Order::NewestFirst))
                fileSystem->addVolumeListener(this);
        } catch (...) {
            // Undoes a subscription that failed halfway. It goes through the whole list, so file
            // systems the loop never reached are asked to remove the manager too. The new listener
            // has not been added yet, so the list of listeners stays empty, which matches being
            // unsubscribed.
            stopListening();
            throw;
        }
    }
    m_listeners.add(listener, owned);
}

void CFileSystemManager::removeVolumeListener(IFileSystemVolumeListener* listener) {
    const CScopedLock lock(m_lock);
    const auto removed = m_listeners.remove(listener);
    // Also true when the list was empty before the call, so `stopListening` may run while nothing
    // is subscribed.
    if (m_listeners.isEmpty())
        stopListening();
}

void CFileSystemManager::stopListening() {
    for (const P<IFileSystem>& fileSystem : getFileSystems(Order::NewestFirst))
        fileSystem->removeVolumeListener(this);
}

// The reporting file system is dropped, so listeners can tell volumes apart only by `root`. A
// listener must not wait for another thread that calls the manager, because that thread would wait
// for this lock.
void CFileSystemManager::onVolumeArrived(IFileSystem*, const IURI* root) {
    const CScopedLock lock(m_lock);
    m_listeners.tell(&IFileSystemVolumeListener::onVolumeArrived, this, root);
}

void CFileSystemManager::onVolumeRemoved(IFileSystem*, const IURI* root) {
    const CScopedLock lock(m_lock);
    m_listeners.tell(&IFileSystemVolumeListener::onVolumeRemoved, this, root);
}

P<IFileObject> CFileSystemManager::findFileObject(const IURI* uri) const {
    try {
        // Only a `CError` means that there is no item; other exceptions pass through to the
        // caller.
        return getFileObject(uri);
    } catch (const CError&) {
        return nullptr;
    }
}

P<IFileObject> CFileSystemManager::requireFileObject(const IURI* uri) const {
    // The form of the URI is checked first, so one without file form ends in `CFileNotFoundError`
    // without asking a file system.
    P<IFileObject> object = hasFileForm(uri) ? findFileObject(uri) : nullptr;
    if (!object)
        throw CFileNotFoundError(uri);
    return object;
}

std::int64_t CFileSystemManager::getFileSize(const IURI* uri) const {
    const CScopedLock lock(m_lock);
    const P<IFileObject> object = requireFileObject(uri);
    // The form of the URI does not settle what the item is: a folder may be found under a URI in
    // file form, and it counts as a missing file here.
    if (object->isFolder())
        throw CFileNotFoundError(uri);
    return object->getSize();
}

P<IFileTimes> CFileSystemManager::getFileTimes(const IURI* uri) const {
    constexpr int kMicrosPerMilli = 1000;
    const CScopedLock lock(m_lock);
    const P<IFileObject> object = requireFileObject(uri);
    // The object's times are divided by 1000, so 5000 becomes 5. The order is creation, last
    // access, last write. Folders are not refused here, unlike in `getFileSize`.
    return make<CFileTimes>(object->getCreationTime() / kMicrosPerMilli, object->getLastAccessTime() / kMicrosPerMilli,
                            object->getLastWriteTime() / kMicrosPerMilli, /*utc*/ false);
}

// Both the form of the URI and the kind of the item must fit, and a lookup that fails with a
// `CError` gives false. `moveFile` relies on this answer for the target before it deletes the
// source.
bool CFileSystemManager::isFile(const IURI* uri) const {
    const CScopedLock lock(m_lock);
    const P<IFileObject> object = hasFileForm(uri) ? findFileObject(uri) : nullptr;
    return object && object->isFile();
}

bool CFileSystemManager::isFolder(const IURI* uri) const {
    const CScopedLock lock(m_lock);
    // An existing folder named by a URI without directory form gives false, without a lookup.
    // `getFreshURIBeside` therefore uses `findFileObject` with both forms of a name instead of
    // this method.
    const P<IFileObject> object = uri->isDirectory() ? findFileObject(uri) : nullptr;
    return object && object->isFolder();
}

} // namespace vimo
