/*
 * Creates the global file system manager with the Windows file system already added.
 */
#include "filesystem/CFileSystem.h"
#include "filesystem/CFileSystemManager.h"

namespace vimo {

template <>
P<IFileSystemManager>* createGlobalObject<IFileSystemManager>(P<IFileSystemManager>* empty) {
    // Filled as a local first, so that `empty` receives no half-built manager if a step throws.
    P<IFileSystemManager> manager = make<CFileSystemManager>();
    manager->addFileSystem(make<win32::CFileSystem>().get());
    *empty = std::move(manager);
    return empty;
}

} // namespace vimo
