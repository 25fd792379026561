// What the file system tells about volumes, folders and items.

#include "filesystem/CFileSystem.h"

#include "core/errors/ObjectErrors.h"
#include "data/IArray.h"
#include "data/uri/CURI.h"
#include "filesystem/disk/CFileSystemFileObject.h"
#include "filesystem/disk/CFileSystemFolderCursor.h"

namespace vimo::win32 {

// Only the scheme is looked at, so a URI passes whether or not its item exists. The two schemes
// here are the ones that isShellURI tells apart.
bool CFileSystem::supportsURI(const IURI* uri) const {
    return uri->hasScheme(L"file") || uri->hasScheme(L"shellid");
}

// Every scheme but "file" counts as a shell URI, even one that supportsURI turns down: "http"
// gives true here. The answer therefore means "shellid" only for a URI that supportsURI has
// accepted.
bool CFileSystem::isShellURI(const IURI* uri) const {
    return !uri->hasScheme(L"file");
}

// Tests the prefix alone: "osfs:" with nothing after it passes too, so true does not prove that
// such a volume exists.
bool CFileSystem::isVolumeId(const String& id) const {
    return id->startsWith(L"osfs:");
}

// Builds a new array with a single root on each call, so callers share no list.
P<IConstEnum> CFileSystem::getRootURIs() const {
    const P<IConstArray> roots = makeConstArray();
    roots->add(make<CURI>(L"shellid:/"));
    return roots->getConstEnum();
}

P<IFileObjectCursor> CFileSystem::getFolderCursor(const IURI* folder, const String& filter) const {
    // The scheme is tested first, so that only "file" URIs reach the disk cursor. The filter is
    // handed on unchanged.
    if (isShellURI(folder))
        throw CMethodNotImplementedError(L"CFileSystem::getFolderCursor"); // PENDING
    return make<CFileSystemFolderCursor>(folder, filter);
}

P<IFileObject> CFileSystem::getFileObject(const IURI* uri) const {
    // Same split as in getFolderCursor. This method makes no check of its own that the item
    // exists.
    if (isShellURI(uri))
        throw CMethodNotImplementedError(L"CFileSystem::getFileObject"); // PENDING
    return make<CFileSystemFileObject>(uri);
}

// PENDING: the operations below wait for the volumes, the shell, the file information and the icons.

P<IFileSystemVolume> CFileSystem::getVolumeOfURI(const IURI*) const {
    throw CMethodNotImplementedError(L"CFileSystem::getVolumeOfURI");
}

P<IFileSystemVolume> CFileSystem::getVolume(const String&) const {
    throw CMethodNotImplementedError(L"CFileSystem::getVolume");
}

P<IConstEnum> CFileSystem::getVolumeIds(const String&) const {
    throw CMethodNotImplementedError(L"CFileSystem::getVolumeIds");
}

std::int64_t CFileSystem::getAvailableSpace(const IURI*) const {
    throw CMethodNotImplementedError(L"CFileSystem::getAvailableSpace");
}

P<IConstEnum> CFileSystem::getPathFromRoot(const IURI*) const {
    throw CMethodNotImplementedError(L"CFileSystem::getPathFromRoot");
}

P<IFileObjectCursor> CFileSystem::getShellFolderCursor(const IURI*) const {
    throw CMethodNotImplementedError(L"CFileSystem::getShellFolderCursor");
}

P<IURI> CFileSystem::getIconURI() const {
    throw CMethodNotImplementedError(L"CFileSystem::getIconURI");
}

P<IFileInformation> CFileSystem::getFileInformation(const IURI*) const {
    throw CMethodNotImplementedError(L"CFileSystem::getFileInformation");
}

} // namespace vimo::win32
