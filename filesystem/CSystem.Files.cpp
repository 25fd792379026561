// Questions about files; copying, moving, deleting and creating them.

#include "filesystem/CSystem.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/CFileReplacement.h"
#include "core/win32/Handles.h"
#include "core/win32/NativePath.h"
#include "core/win32/SizedQuery.h"
#include "filesystem/CFileSystem.h"
#include "filesystem/IFileSystemManager.h"
#include "filesystem/ItemURIs.h"
#include "filesystem/disk/DiskDeletion.h"
#include "filesystem/disk/DiskItems.h"
#include "filesystem/disk/DiskReplacement.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"
#include "system/time/CFileTimes.h"

#include <algorithm>
#include <optional>

namespace vimo::win32 {
namespace {

bool isLocal(const IURI* uri) {
    return uri->hasScheme(L"file");
}

IFileSystemManager& manager() {
    return *getGlobalObject<IFileSystemManager>();
}

std::wstring requireNativePath(const IURI* uri) {
    std::wstring path = getNativePath(uri);
    if (path.empty())
        throw CInvalidArgError(String());
    return path;
}

bool meansTaken(DWORD error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

/// Windows would move the link, but Wine moves what it leads to, even where it marks the link.
void refuseToMoveLink(const std::wstring& path, const String& failure) {
    if (isLink(path)) {
        throw CFileError(failure + L" " +
                         localizeAndFill(L"vimo.CSystem.MoveFailed.IsLink",
                                         L"'%ITEM%' is a link, which is not moved. Nothing was changed.", L"%ITEM%",
                                         toShownPath(path)));
    }
}

/// Whether a file would go to another volume than its own, where a rename cannot take it. In doubt it would not, and
/// the rename tells.
bool goesToOtherVolume(const std::wstring& from, const std::wstring& to) {
    const std::wstring target = getFullPath(to);
    const auto source = findVolumeOf(from);
    const auto folder = findVolumeOf(withoutFinalSeparator(target.substr(0, target.rfind(L'\\') + 1)));
    return source && folder && *source != *folder;
}

/// A file goes to another volume as a complete copy beside the target, which takes the target's place only once it is
/// whole on the disk; then the source goes. Whatever fails before, the target is as it was, and no copy is left.
DWORD moveFileToOtherVolume(const std::wstring& from, const std::wstring& to, bool overwrite) {
    if (!overwrite && GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES)
        return ERROR_ALREADY_EXISTS;
    // The old target is gone once the copy takes its place: a source that could not go then would leave two files.
    if (const DWORD error = findWhyNotDeletable(from); error != ERROR_SUCCESS)
        return error;
    CFileReplacement replacement(getFullPath(to), overwrite);
    if (!CopyFileW(from.c_str(), replacement.handOver().c_str(), FALSE))
        return GetLastError();
    replacement.commit();
    removeFile(from);
    return ERROR_SUCCESS;
}

bool moveWholeFolder(const std::wstring& from, const std::wstring& to, bool overwrite) {
    if (!isExistingFolder(from))
        return false;
    DWORD error = moveItem(from, to);
    if (overwrite && meansTaken(error) && isExistingFolder(to))
        error = replaceItem(from, to, removeWhole);
    return error == ERROR_SUCCESS;
}

} // namespace

P<IFileSystem> CSystem::makeFileSystem() {
    return make<CFileSystem>();
}

IFileSystem& CSystem::fileSystemOf(const IURI* uri) const {
    return isLocal(uri) ? *m_fileSystem : manager();
}

bool CSystem::exists(const IURI* uri) const {
    if (!isLocal(uri))
        return manager().isFile(uri);
    return !opensDevice(getNativePath(uri)) && m_pathes->exists(uri);
}

bool CSystem::isDirectory(const IURI* uri) const {
    return isLocal(uri) ? isExistingFolder(getNativePath(uri)) : manager().isFolder(uri);
}

std::int64_t CSystem::getFileSize(const IURI* uri) const {
    if (!isLocal(uri))
        return manager().getFileSize(uri);
    const auto entry = findItem(getNativePath(uri));
    if (!entry)
        throw CFileNotFoundError(uri);
    return getSizeOf(*entry);
}

P<IFileInformation> CSystem::getFileInformation(const IURI* uri) const {
    return fileSystemOf(uri).getFileInformation(uri);
}

P<IFileTimes> CSystem::getFileTimes(const IURI* uri) const {
    return make<CFileTimes>(uri);
}

bool CSystem::waitForExclusiveAccess(const IURI* file, int timeoutMs, int intervalMs, bool mustExist) {
    constexpr int kShortestInterval = 100;
    if (!isLocal(file))
        return false;
    if (!file->hasDirectory())
        throw CInvalidArgError(String());
    const std::wstring path = requireNativePath(file);

    const bool hasLimit = timeoutMs >= 0;
    const int interval = std::max(intervalMs, kShortestInterval);
    const auto open = [&] {
        FileHandle handle(
            CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        if (handle || mustExist || GetLastError() != ERROR_FILE_NOT_FOUND)
            return handle;
        // A missing file is made only to be sure that nobody holds it, and is deleted through its handle. Deleting it
        // by its name would not do: through a link that leads nowhere, it is made where the link leads, and Wine then
        // says that it existed. An empty file that was missing a moment ago is the one just made.
        handle.reset(
            CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS, 0, nullptr));
        const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
        LARGE_INTEGER size{};
        if (handle && (!existed || (GetFileSizeEx(handle.get(), &size) && size.QuadPart == 0))) {
            FILE_DISPOSITION_INFO disposition{};
            disposition.DeleteFile = TRUE;
            SetFileInformationByHandle(handle.get(), FileDispositionInfo, &disposition, sizeof disposition);
        }
        return handle;
    };
    for (int remaining = timeoutMs;;) {
        if (open())
            return true;
        if (hasLimit && remaining <= 0)
            return false;
        Sleep(hasLimit ? std::min(interval, timeoutMs) : interval);
        if (hasLimit)
            remaining -= interval;
    }
}

void CSystem::copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) {
    fileSystemOf(isLocal(source) ? target : source).copyFile(source, target, overwrite, progress);
}

void CSystem::copyFile(const IURI* source, const IURI* target, bool overwrite) {
    copyFile(source, target, overwrite, nullptr);
}

void CSystem::moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) {
    const P<ICopyProgress> keptAlive = progress;
    if (!isLocal(source) || !isLocal(target)) {
        manager().moveFile(source, target, overwrite, progress);
        return;
    }

    const std::int64_t size = getFileSize(source);
    const std::wstring from = requireNativePath(source);
    const std::wstring to = requireNativePath(target);
    if (progress)
        progress->onProgress(0, size);

    const auto failure = [&] {
        return localizeAndFill(L"vimo.CSystem.MoveFileFailed", L"Error moving file '%SRC%' to '%DEST%'.",
                               {{L"%SRC%", fromWide(from)}, {L"%DEST%", fromWide(to)}});
    };
    const auto codeOf = [](DWORD error) {
        return formatString(L" (Code: %d, %s)", static_cast<int>(error), getWin32ErrorDescription(error));
    };
    // Windows would move a folder as well, and put it in the place of the target file.
    if (isExistingFolder(from))
        throw CFileError(failure() + codeOf(ERROR_ACCESS_DENIED));
    refuseToMoveLink(from, failure());
    DWORD error = ERROR_SUCCESS;
    try {
        if (goesToOtherVolume(from, to)) {
            error = moveFileToOtherVolume(from, to, overwrite);
        } else {
            // Some platforms take a link that leads nowhere for no item, and would rename the file over it.
            if (GetFileAttributesW(to.c_str()) == INVALID_FILE_ATTRIBUTES)
                refuseLink(getFullPath(to));
            error = moveItem(from, to);
            if (overwrite && meansTaken(error) && namesOneItem(to) && !isExistingFolder(to))
                error = replaceItem(from, to, removeFile);
        }
    } catch (const CException& reason) {
        throw CFileError(failure() + L" " + reason.getMessage());
    }
    if (error != ERROR_SUCCESS)
        throw CFileError(failure() + codeOf(error));
    if (progress)
        progress->onProgress(size, size);
}

void CSystem::moveFile(const IURI* source, const IURI* target, bool overwrite) {
    moveFile(source, target, overwrite, nullptr);
}

void CSystem::moveFolder(const IURI* source, const IURI* target, bool overwrite) {
    if (!isLocal(source) || !isLocal(target)) {
        manager().moveFolder(source, target, overwrite);
        return;
    }

    const std::wstring from = requireNativePath(source);
    const std::wstring to = requireNativePath(target);
    const String failure =
        localizeAndFill(L"vimo.CSystem.MoveFolderFailed", L"Error moving folder '%SRC%' to '%DEST%'.",
                        {{L"%SRC%", source->getDescription()}, {L"%DEST%", target->getDescription()}});
    if (namesOneItem(from) && isExistingFolder(from))
        refuseToMoveLink(getFullPath(from), failure);
    try {
        if (namesOneItem(from) && namesOneItem(to) && !foldersOverlap(source, target) &&
            moveWholeFolder(getFullPath(from), getFullPath(to), overwrite))
            return;
    } catch (const CException& reason) {
        throw CFileError(failure + L" " + reason.getMessage());
    }
    throw CFileError(failure);
}

bool CSystem::deleteFile(const IURI* uri) {
    return !uri->isEmpty() && fileSystemOf(uri).deleteFile(uri, false);
}

bool CSystem::deleteFileUndoable(const IURI* uri) {
    return fileSystemOf(uri).deleteFile(uri, true);
}

bool CSystem::deleteFolder(const IURI* uri) {
    return !uri->isEmpty() && fileSystemOf(uri).deleteFolder(uri, false);
}

bool CSystem::deleteFolderRecursive(const IURI* uri) {
    return !uri->isEmpty() && fileSystemOf(uri).deleteFolderRecursive(uri, false);
}

bool CSystem::deleteFolderUndoable(const IURI* uri) {
    return fileSystemOf(uri).deleteFolder(uri, true);
}

bool CSystem::createFolder(const IURI* uri, bool failIfExists) {
    return fileSystemOf(uri).createFolder(uri, failIfExists);
}

void CSystem::ensureFolderExists(const IURI* uri, bool failIfExists) {
    const P<IURI> parent = uri ? uri->getParent() : nullptr;
    if (!parent)
        return;
    // A root is its own parent, and that of a server is no folder: the climb must end there.
    if (parent->getPath()->getLength() < uri->getPath()->getLength() && !isDirectory(parent.get()))
        ensureFolderExists(parent.get(), failIfExists);
    if (isDirectory(parent.get()))
        createFolder(uri, failIfExists);
}

} // namespace vimo::win32
