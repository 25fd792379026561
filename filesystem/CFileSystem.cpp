// What changes the disks, and the volume events.

#include "filesystem/CFileSystem.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/IStringLocalizer.h"
#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/CFileReplacement.h"
#include "core/win32/NativePath.h"
#include "core/win32/SizedQuery.h"
#include "data/uri/IPathes.h"
#include "filesystem/IFileSystemManager.h"
#include "filesystem/ItemURIs.h"
#include "filesystem/disk/DiskDeletion.h"
#include "filesystem/disk/DiskItems.h"
#include "filesystem/disk/DiskReplacement.h"
#include "strings/WideText.h"

#include <algorithm>
#include <dbt.h>
#include <exception>
#include <optional>

namespace vimo::win32 {
namespace {

/// Connects a copy of Windows to a progress object, and carries what that throws around the frames of Windows.
struct ProgressRelay {
    const P<ICopyProgress> progress;
    std::exception_ptr exception = nullptr;

    static DWORD CALLBACK report(LARGE_INTEGER total, LARGE_INTEGER done, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD,
                                 HANDLE, HANDLE, void* context) noexcept {
        auto& relay = *static_cast<ProgressRelay*>(context);
        try {
            return relay.progress->onProgress(done.QuadPart, total.QuadPart) ? PROGRESS_CONTINUE : PROGRESS_CANCEL;
        } catch (...) {
            relay.exception = std::current_exception();
            return PROGRESS_CANCEL;
        }
    }
};

[[noreturn]] void failToCreate(const wchar_t* id, const IURI* folder, DWORD error) {
    throw CError(localizeAndFill(id, L"Error creating the folder '%DIR%' (%MSG%).",
                                 {{L"%DIR%", folder->getDescription()}, {L"%MSG%", getWin32ErrorDescription(error)}}));
}

/// What stands at a URI already; unknown when nothing does.
FileObjectType getExistingType(const IURI* uri) {
    if (!isFileURI(uri)) {
        const P<IFileSystemManager>& manager = getGlobalObject<IFileSystemManager>();
        if (manager->isFile(uri))
            return FileObjectType::File;
        return manager->isFolder(uri) ? FileObjectType::Folder : FileObjectType::Unknown;
    }
    const std::wstring path = getNativePath(uri);
    if (isExistingFolder(path))
        return FileObjectType::Folder;
    const DWORD attributes = GetFileAttributesW(withoutFinalSeparator(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileObjectType::File
                                                                                             : FileObjectType::Unknown;
}

/// Returns the error code for the folder itself: if a parent could not be made, that tells.
DWORD createFolderAndParents(const std::wstring& path) {
    for (auto end = path.find(L'\\'); end != path.npos; end = path.find(L'\\', end + 1))
        CreateDirectoryW(path.substr(0, end).c_str(), nullptr);
    return errorOf(CreateDirectoryW(path.c_str(), nullptr));
}

} // namespace

CFileSystem::~CFileSystem() { // NOLINT(bugprone-exception-escape): lists that shrink allocate nothing
    m_cancel = TRUE;
    if (m_window)
        m_window->removeListener(this);
}

void CFileSystem::copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) {
    if (!hasFileForm(source) || !hasFileForm(target))
        throw CInvalidArgError(String());
    if (!source->hasScheme(L"file") || !target->hasScheme(L"file"))
        throw CMethodNotImplementedError(L"CFileSystem::copyFile");
    const std::wstring from = getNativePath(source);
    const std::wstring to = getNativePath(target);
    if (from.empty() || to.empty())
        throw CInvalidArgError(String());

    const auto fail = [&](const String& reason) {
        throw CFileError(localizeAndFill(
            L"vimo.CFileSystem.CopyFileFailed", L"Error copying file '%SRC%' to '%DEST%' (%MSG%).",
            {{L"%SRC%", source->getDescription()}, {L"%DEST%", target->getDescription()}, {L"%MSG%", reason}}));
    };
    // Windows would write into the device and report success.
    if (opensDevice(to))
        fail(localize(L"vimo.CFileSystem.CopyFileFailed.Device", L"the target is the name of a device"));
    // Else a copy onto itself, under another name, would succeed.
    if ((!overwrite && GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES) || isSameItem(from, to))
        fail(getWin32ErrorDescription(ERROR_FILE_EXISTS));

    // The copy is made beside the target and renamed over it once complete, so that the old file stays whole until
    // then. Whatever fails or stops the copy, what is left of it goes.
    const auto reporting = [&](const auto& step) {
        try {
            step();
        } catch (const CFileError& error) {
            fail(error.getMessage());
        }
    };
    std::optional<CFileReplacement> replacement;
    reporting([&] { replacement.emplace(getFullPath(to), overwrite); });
    const std::wstring& copy = replacement->handOver();
    DWORD error = ERROR_SUCCESS;
    if (progress) {
        ProgressRelay relay{progress};
        error = errorOf(CopyFileExW(from.c_str(), copy.c_str(), ProgressRelay::report, &relay, &m_cancel,
                                    COPY_FILE_ALLOW_DECRYPTED_DESTINATION));
        if (relay.exception)
            std::rethrow_exception(relay.exception);
        if (error == ERROR_REQUEST_ABORTED)
            return;
    } else {
        error = errorOf(CopyFileW(from.c_str(), copy.c_str(), FALSE));
    }
    if (error != ERROR_SUCCESS)
        fail(getWin32ErrorDescription(error));
    reporting([&] { replacement->commit(); });
}

// An empty URI and one of another scheme have the empty path, which names no item.

bool CFileSystem::deleteFile(const IURI* uri, bool undoable) {
    return (undoable ? recycleFile : removeFile)(getNativePath(uri));
}

bool CFileSystem::deleteFolder(const IURI* uri, bool undoable) {
    return (undoable ? recycleFolder : removeEmptyFolder)(getNativePath(uri));
}

bool CFileSystem::deleteFolderRecursive(const IURI* uri, bool undoable) {
    return (undoable ? recycleFolder : removeTree)(getNativePath(uri));
}

bool CFileSystem::createFolder(const IURI* uri, bool failIfExists) {
    switch (getExistingType(uri)) {
    case FileObjectType::File:
        throw CError(localizeAndFill(L"vimo.CFileSystem.CreateFolderFailed.FolderIsFile",
                                     L"Error creating the folder '%DIR%' - given uri is not a folder.", L"%DIR%",
                                     uri->getDescription()));
    case FileObjectType::Folder:
        if (failIfExists)
            failToCreate(L"vimo.CFileSystem.CreateFolderFailed.FolderExists", uri, ERROR_ALREADY_EXISTS);
        return true;
    case FileObjectType::Unknown:
        break;
    }

    const P<IURI> folder = toFolderForm(uri);
    const std::wstring path = getNativePath(folder.get());
    // A bare root cannot be made.
    if (std::count(path.begin(), path.end(), L'\\') == 1)
        return false;
    const DWORD error = path.empty() ? ERROR_INVALID_NAME : createFolderAndParents(withoutFinalSeparator(path));
    if (error != ERROR_SUCCESS && (error != ERROR_ALREADY_EXISTS || failIfExists))
        failToCreate(L"vimo.CFileSystem.CreateFolderFailed", folder.get(), error);
    return true;
}

void CFileSystem::addListener(IFileSystemVolumeListener* listener, bool owned) {
    const CScopedLock lock(m_lock);
    if (!m_window) {
        const auto window = make<CMessageWindow>(nullptr);
        window->addListener(this);
        m_window = window;
    }
    m_listeners.add(listener, owned);
    m_window->setMuted(false);
}

void CFileSystem::removeVolumeListener(IFileSystemVolumeListener* listener) {
    // Declared first, so that an owned listener dies outside the lock.
    PFrail<IFileSystemVolumeListener> removed;
    const CScopedLock lock(m_lock);
    removed = m_listeners.remove(listener);
    if (m_window && m_listeners.isEmpty())
        m_window->setMuted(true);
}

void CFileSystem::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DEVICECHANGE || (wParam != DBT_DEVICEARRIVAL && wParam != DBT_DEVICEREMOVECOMPLETE))
        return;
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if (!header || header->dbch_devicetype != DBT_DEVTYP_VOLUME)
        return;

    const DWORD drives = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(lParam)->dbcv_unitmask;
    const auto event = wParam == DBT_DEVICEARRIVAL ? &IFileSystemVolumeListener::onVolumeArrived
                                                   : &IFileSystemVolumeListener::onVolumeRemoved;
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        if (drives >> (letter - L'A') & 1)
            m_listeners.tell(event, this, getURIFromNativePath(fromWide(letter + std::wstring(L":\\"))).get());
    }
}

} // namespace vimo::win32
