#include "filesystem/IFileSystemManager.h"
#include "system/IWin32System.h"
#include "tests/support/VirtualSlot.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace vimo::test {
namespace {

using win32::IWin32System;

/// The slots of some operations, counted from the first of them.
template <class First, class... Others>
std::vector<int> slotsFrom(First first, Others... others) {
    return {slotsBetween(first, others)...};
}

/// 1, 2, ... up to the last.
std::vector<int> oneUpTo(int last) {
    std::vector<int> slots(static_cast<std::size_t>(last));
    std::iota(slots.begin(), slots.end(), 1);
    return slots;
}

using CopyOrMove = void (ISystem::*)(const IURI*, const IURI*, bool, ICopyProgress*);
using PlainCopyOrMove = void (ISystem::*)(const IURI*, const IURI*, bool);

// Programs built against these interfaces call them by their slots: each operation keeps its place in the order of
// declaration, and nothing comes in between.

TEST(SystemInterfaces, KeepEveryOperationInItsSlot) {
    EXPECT_EQ(
        slotsFrom(&ISystem::getUserLanguage, &ISystem::getSystemLanguage, &ISystem::getComputerName,
                  &ISystem::getProcessId, &ISystem::getOSVersion, &ISystem::getMemoryStatus,
                  &ISystem::getProcessorCount, &ISystem::getProcessorInformation, &ISystem::getIdleCallbackList,
                  &ISystem::openWithShell, &ISystem::registerSubSystem, &ISystem::unregisterSubSystem,
                  &ISystem::getSubSystem, &ISystem::findSubSystem, &ISystem::getSubSystems, &ISystem::getExecutableURI,
                  &ISystem::getAssociatedExecutable, &ISystem::getLocalAppDataFolder, &ISystem::getDesktopFolder,
                  &ISystem::getCurrentDirectory, &ISystem::getUserName, &ISystem::getFolderByKind,
                  &ISystem::getShellFolderByKind, &ISystem::getWindowsDirectory, &ISystem::getTempFolder,
                  &ISystem::createTemporaryFile, &ISystem::deleteTemporaryFiles, &ISystem::createUniqueFile,
                  &ISystem::createUniqueTempFolder, &ISystem::createUniqueFolder, &ISystem::getLineSeparator,
                  &ISystem::exists, &ISystem::isDirectory, &ISystem::getFileSize, &ISystem::getFileInformation,
                  &ISystem::waitForExclusiveAccess, static_cast<CopyOrMove>(&ISystem::moveFile),
                  static_cast<PlainCopyOrMove>(&ISystem::moveFile), &ISystem::moveFolder,
                  static_cast<CopyOrMove>(&ISystem::copyFile), static_cast<PlainCopyOrMove>(&ISystem::copyFile),
                  &ISystem::copyFileToLocalFolder, &ISystem::deleteFile, &ISystem::deleteFileUndoable,
                  &ISystem::deleteFolder, &ISystem::deleteFolderRecursive, &ISystem::deleteFolderUndoable,
                  &ISystem::createFolder, &ISystem::ensureFolderExists, &ISystem::run, &ISystem::waitAndDispatchMessage,
                  &ISystem::dispatchPendingMessage, &ISystem::postAction, &ISystem::requestStop,
                  &ISystem::isStopRequested, &ISystem::setUserValue, &ISystem::getUserValue, &ISystem::toNativePath,
                  &ISystem::fromNativePath, &ISystem::isRelativePath, &ISystem::hasTouchInput,
                  &ISystem::setMessageWindowEnabled, &ISystem::addWorkLoopListener, &ISystem::addOwnedWorkLoopListener,
                  &ISystem::removeWorkLoopListener, &ISystem::getDisplays, &ISystem::getNetworkAdapters,
                  &ISystem::getFileTimes, &ISystem::cleanFileName, &ISystem::cleanPathName, &ISystem::setKeepAwake,
                  &ISystem::getFileURIInFolder, &ISystem::isProcessDPIAware, &ISystem::getProcessDPIAwareness,
                  // The operations of Windows follow.
                  &IWin32System::getDllVersion),
        oneUpTo(74));

    EXPECT_EQ(
        slotsFrom(
            &IWin32System::getDllVersion, &IWin32System::getShell32Version, &IWin32System::getShlwapiVersion,
            &IWin32System::getComctl32Version, &IWin32System::isShell32VersionAtLeast,
            &IWin32System::isShlwapiVersionAtLeast, &IWin32System::isComctl32VersionAtLeast,
            &IWin32System::splitItemIDList, &IWin32System::getParentFolder, &IWin32System::bindToObject,
            &IWin32System::getUIObjectOf, &IWin32System::resolveLinkItemIDList, &IWin32System::getDesktopShellFolder,
            &IWin32System::getPathFromItemIDList, &IWin32System::getURIFromItemIDList, &IWin32System::copyItemIDList,
            &IWin32System::freeShellMemory, &IWin32System::allocateShellMemory, &IWin32System::isWindowsNT,
            &IWin32System::isWindows2000Or98OrLater, &IWin32System::isWindows2000OrMeOrLater,
            &IWin32System::isWindows2000OrLater, &IWin32System::isWindowsXPOr2003, &IWin32System::isWindowsXPOrLater,
            &IWin32System::isWindowsVistaOrLater, &IWin32System::isWindows7OrLater, &IWin32System::isWindows8OrLater,
            &IWin32System::getSpecialFolder, &IWin32System::isRecycleBin),
        oneUpTo(28));
}

using ManagerMove = bool (IFileSystemManager::*)(const IURI*, const IURI*, bool, ICopyProgress*);
using PlainManagerMove = bool (IFileSystemManager::*)(const IURI*, const IURI*, bool);
using NamedProgress = bool (ICopyProgress::*)(const String&, std::int64_t, std::int64_t);
using Progress = bool (ICopyProgress::*)(std::int64_t, std::int64_t);

TEST(FileSystemInterfaces, KeepEveryOperationInItsSlot) {
    EXPECT_EQ(slotsFrom(&IFileSystem::supportsURI, &IFileSystem::isVolumeId, &IFileSystem::getVolumeOfURI,
                        &IFileSystem::getVolume, &IFileSystem::getVolumeIds, &IFileSystem::addVolumeListener,
                        &IFileSystem::addOwnedVolumeListener, &IFileSystem::removeVolumeListener,
                        &IFileSystem::getAvailableSpace, &IFileSystem::getRootURIs, &IFileSystem::getPathFromRoot,
                        &IFileSystem::getFolderCursor, &IFileSystem::getShellFolderCursor, &IFileSystem::isShellURI,
                        &IFileSystem::getFileObject, &IFileSystem::getIconURI, &IFileSystem::getNullObject,
                        &IFileSystem::getFileInformation, &IFileSystem::copyFile, &IFileSystem::deleteFile,
                        &IFileSystem::deleteFolder, &IFileSystem::deleteFolderRecursive, &IFileSystem::createFolder,
                        // Those of the manager follow.
                        &IFileSystemManager::addFileSystem, &IFileSystemManager::removeFileSystem,
                        &IFileSystemManager::getFileSize, &IFileSystemManager::getFileTimes,
                        &IFileSystemManager::isFile, &IFileSystemManager::isFolder,
                        static_cast<ManagerMove>(&IFileSystemManager::moveFile),
                        static_cast<PlainManagerMove>(&IFileSystemManager::moveFile), &IFileSystemManager::moveFolder),
              oneUpTo(31));

    EXPECT_EQ(slotsFrom(&IFileSystemVolumeListener::onVolumeArrived, &IFileSystemVolumeListener::onVolumeRemoved),
              oneUpTo(1));
    EXPECT_EQ(slotsFrom(static_cast<Progress>(&ICopyProgress::onProgress),
                        static_cast<NamedProgress>(&ICopyProgress::onProgress)),
              oneUpTo(1));
}

} // namespace
} // namespace vimo::test
