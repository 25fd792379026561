// Copying and moving between any two file systems.

#include "filesystem/CFileSystemManager.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/IStringLocalizer.h"
#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/object/Cast.h"
#include "core/win32/CFileReplacement.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/CURI.h"
#include "data/uri/IPathes.h"
#include "filesystem/ItemURIs.h"
#include "filesystem/StreamCopy.h"
#include "filesystem/disk/DiskDeletion.h"
#include "filesystem/disk/DiskItems.h"
#include "filesystem/disk/DiskReplacement.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"

#include <optional>

namespace vimo {
namespace {

struct Text {
    const wchar_t* id;
    const wchar_t* english;
};

constexpr Text kFileExists{L"vimo.CFileSystemManager.CopyFile.Error.FileExists",
                           L"Error copying file '%SRC%' to '%DEST%'. The file already exists."};
constexpr Text kFolderExists{L"vimo.CFileSystemManager.MoveFolderFailed.FolderExists",
                             L"Error moving folder '%SRC%' to '%DEST%'. The folder already exists."};
constexpr Text kFolderNotCreated{L"vimo.CFileSystemManager.MoveFolderFailed.CreateFolder",
                                 L"Error moving folder '%SRC%' to '%DEST%'. Could not create the folder."};
constexpr Text kFolderNotMoved{L"vimo.CFileSystemManager.MoveFolderFailed",
                               L"Error moving folder '%SRC%' to '%DEST%'."};
constexpr Text kLinkNotMoved{L"vimo.CFileSystemManager.MoveFile.IsLink",
                             L"Error moving file '%SRC%' to '%DEST%'. The source is a link, which is not moved."};
constexpr Text kFileNotMoved{L"vimo.CFileSystemManager.MoveFile.Error", L"Error moving file '%SRC%' to '%DEST%'."};
constexpr Text kFileNotCopied{L"vimo.CFileSystemManager.CopyFile.Error", L"Error copying file '%SRC%' to '%DEST%'."};
constexpr Text kTargetKept{L"vimo.CFileSystemManager.MoveFolderFailed.TargetKept",
                           L"The old target and the source are as they were."};
constexpr Text kCopyKept{L"vimo.CFileSystemManager.CopyKept",
                         L"The old target could not be replaced whole; the complete copy is kept at '%KEPT%'."};

String textOf(const Text& text, const IURI* source, const IURI* target) {
    return localizeAndFill(text.id, text.english,
                           {{L"%SRC%", source->getDescription()}, {L"%DEST%", target->getDescription()}});
}

[[noreturn]] void fail(const Text& text, const IURI* source, const IURI* target) {
    throw CFileError(textOf(text, source, target));
}

/// The same, followed by what happened to the data.
[[noreturn]] void fail(const Text& text, const IURI* source, const IURI* target, const String& reason) {
    throw CFileError(textOf(text, source, target) + L" " + reason);
}

/// Renames on a disk. If that fails, `discard` removes the copy, and the error tells what became of the items.
template <class Rename, class Discard>
void renameOrFail(Rename rename, Discard discard, const Text& text, const IURI* source, const IURI* target) {
    DWORD error = ERROR_SUCCESS;
    try {
        error = rename();
    } catch (const CException& reason) {
        discard();
        fail(text, source, target, reason.getMessage());
    }
    if (error != ERROR_SUCCESS) {
        discard();
        fail(text, source, target, win32::getWin32ErrorDescription(error));
    }
}

/// An item in the same folder, with the query and the fragment, which may name the device.
P<IURI> getSiblingURI(const IURI* uri, const String& name) {
    const String none;
    P<IURI> sibling = make<CURI>(none, name, none, none, none, uri->getQuery(), uri->getFragment());
    sibling->resolve(uri->getParent().get());
    return sibling;
}

void requireFileForms(const IURI* source, const IURI* target) {
    if (!hasFileForm(source) || !hasFileForm(target))
        throw CInvalidArgError(String());
}

bool hasFailed(const IFileObjectCursor* cursor) {
    const auto* fallible = tryCast<IFallibleCursor>(cursor);
    return !cursor || (fallible && fallible->hasFailed());
}

/// The place of an entry's copy in a folder. The query and the fragment stay, since they may name the device.
P<IURI> getURIOfCopy(const IFileObject& entry, const IURI* folder) {
    const P<IURI> uri = entry.getURI();
    const String name = uri->getName() + (entry.isFolder() ? L"/" : L"");
    const String none;
    P<IURI> copy = make<CURI>(none, name, none, none, none, uri->getQuery(), uri->getFragment());
    copy->resolve(folder);
    return copy;
}

/// Stands between a copy and the caller's progress object: a stopped copy returns just like a finished one.
class CStopWatcher final : public CObject, public ICopyProgress {
public:
    explicit CStopWatcher(ICopyProgress* progress) : m_progress(progress) {}

    bool hasStopped() const { return m_hasStopped; }

    bool onProgress(std::int64_t done, std::int64_t total) override {
        return watch(m_progress->onProgress(done, total));
    }
    bool onProgress(const String& name, std::int64_t done, std::int64_t total) override {
        return watch(m_progress->onProgress(name, done, total));
    }

private:
    bool watch(bool mayGoOn) {
        m_hasStopped |= !mayGoOn;
        return mayGoOn;
    }

    const P<ICopyProgress> m_progress;
    bool m_hasStopped = false;
};

} // namespace

PC<IURI> CFileSystemManager::getOwnURI(const IURI* uri) const {
    const P<IFileObject> object = findFileObject(uri);
    const PC<IURI> own = object ? object->getURI() : nullptr;
    return own ? own : uri;
}

PC<IURI> CFileSystemManager::getOwnFolderURI(const IURI* folder) const {
    String missing = String::empty();
    PC<IURI> existing = folder;
    while (!isFolder(existing.get())) {
        const PC<IURI> parent = existing->isRoot() ? nullptr : existing->getParent();
        if (!parent || parent->equals(existing.get()))
            return folder;
        missing = existing->getName() + L"/" + missing;
        existing = parent;
    }
    return missing->isEmpty() ? getOwnURI(folder) : PC<IURI>(getChildURI(getOwnURI(existing.get()).get(), missing));
}

void CFileSystemManager::copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) {
    requireFileForms(source, target);
    const CScopedLock lock(m_lock);
    if (const P<IFileSystem> fileSystem = findFileSystem(target, Order::NewestFirst)) {
        try {
            return fileSystem->copyFile(source, target, overwrite, progress);
        } catch (const CMethodNotImplementedError&) {
            // It leaves this pair of URIs to the streams.
        }
    }
    copyThroughStreams(source, target, overwrite, progress);
}

void CFileSystemManager::copyThroughStreams(const IURI* source, const IURI* target, bool overwrite,
                                            ICopyProgress* progress) {
    constexpr int kBufferSize = 0x10000;
    if ((!overwrite && isFile(target)) || isSameFile(getOwnURI(source).get(), getOwnURI(target).get()))
        fail(kFileExists, source, target);

    // The copy is made beside the target, which stays whole until the copy is complete.
    const P<IInStream> in = openInStream(source, ShareMode::Read);
    const std::int64_t total = in->getSize();
    const auto copyInto = [&](const IURI* copy) {
        const P<IOutStream> out = openOutStream(copy, ShareMode::None, OpenMode::CreateAlways, false);
        const bool isComplete = copyStream(
            *in, *out, kBufferSize, [&](int) { return !progress || progress->onProgress(in->getPosition(), total); });
        in->close();
        out->close();
        return isComplete;
    };
    const auto reporting = [&](const auto& step) {
        try {
            step();
        } catch (const CFileError& reason) {
            fail(kFileNotCopied, source, target, reason.getMessage());
        }
    };

    if (const PC<IURI> ownTarget = getOwnURI(target); isFileURI(ownTarget.get())) {
        std::optional<win32::CFileReplacement> replacement;
        reporting([&] { replacement.emplace(win32::getFullPath(win32::getNativePath(ownTarget.get())), overwrite); });
        if (copyInto(getURIFromNativePath(fromWide(replacement->handOver())).get()))
            reporting([&] { replacement->commit(); });
        return;
    }

    // A file system without paths of Windows cannot rename: the complete copy is copied once more.
    const P<IURI> copy = getFreshURIBeside(target, false);
    bool isComplete = false;
    try {
        isComplete = copyInto(copy.get());
        if (isComplete) {
            const P<IInStream> again = openInStream(copy.get(), ShareMode::Read);
            const P<IOutStream> out = openOutStream(target, ShareMode::None, OpenMode::CreateAlways, false);
            copyStream(*again, *out, kBufferSize, [](int) { return true; });
            again->close();
            out->close();
        }
    } catch (const CException&) {
        if (!isComplete) {
            removeQuietly(copy.get());
            throw;
        }
        fail(kFileNotCopied, source, target,
             localizeAndFill(kCopyKept.id, kCopyKept.english, L"%KEPT%", copy->getDescription()));
    }
    deleteFile(copy.get(), false);
}

bool CFileSystemManager::moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) {
    requireFileForms(source, target);
    const CScopedLock lock(m_lock);
    // A file system may well succeed in copying a file onto itself, and the only copy would then be deleted.
    if (isSameFile(getOwnURI(source).get(), getOwnURI(target).get()))
        fail(kFileExists, source, target);
    // The copy would take what the link leads to, and then the source would go to the bin, or stay.
    if (isLink(source))
        fail(kLinkNotMoved, source, target);
    // The copy replaces the old target before the source goes: a source that cannot go would leave both files.
    if (const PC<IURI> ownSource = getOwnURI(source); isFileURI(ownSource.get())) {
        const std::wstring path = win32::getFullPath(win32::getNativePath(ownSource.get()));
        if (const DWORD error = win32::findWhyNotDeletable(path);
            error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND)
            fail(kFileNotMoved, source, target, win32::getWin32ErrorDescription(error));
    }

    const P<CStopWatcher> watcher = progress ? make<CStopWatcher>(progress) : nullptr;
    copyFile(source, target, overwrite, watcher.get());
    if (watcher && watcher->hasStopped())
        return false;
    return isFile(target) && deleteFile(source, /*undoable*/ true);
}

bool CFileSystemManager::moveFile(const IURI* source, const IURI* target, bool overwrite) {
    return moveFile(source, target, overwrite, nullptr);
}

bool CFileSystemManager::moveFolder(const IURI* source, const IURI* target, bool overwrite) {
    if (!source->isDirectory() || !target->isDirectory())
        throw CInvalidArgError(String());
    const CScopedLock lock(m_lock);
    requireMovableTree(source, target);
    const bool replaces = isFolder(target);
    if (replaces && !overwrite)
        fail(kFolderExists, source, target);
    if (replaces && isLink(target))
        fail(kFolderNotMoved, source, target);

    // The old target stays whole until its successor is complete beside it. What a failure leaves behind goes,
    // including the folders that were made above a new target.
    const P<IURI> copy = replaces ? getFreshURIBeside(target, true) : target->clone();
    const std::vector<PC<IURI>> missingAbove = replaces ? std::vector<PC<IURI>>() : findMissingFoldersAbove(target);
    bool wasCreated = false;
    try {
        createEmptyTarget(source, copy.get());
        wasCreated = true;
        copyEntries(source, copy.get());
    } catch (const CException&) {
        if (wasCreated)
            removeQuietly(copy.get());
        removeEmptyFolders(missingAbove);
        if (replaces)
            fail(kFolderNotMoved, source, target, localize(kTargetKept.id, kTargetKept.english));
        throw;
    }
    if (replaces)
        putTreeInPlace(copy.get(), target, source);
    return isFolder(target) && deleteFolderRecursive(source, /*undoable*/ true);
}

void CFileSystemManager::putTreeInPlace(const IURI* copy, const IURI* target, const IURI* source) {
    const PC<IURI> ownCopy = getOwnURI(copy);
    const PC<IURI> ownTarget = getOwnURI(target);
    if (isFileURI(ownCopy.get()) && isFileURI(ownTarget.get())) {
        const auto rename = [&] {
            return win32::replaceItem(win32::getNativePath(ownCopy.get()), win32::getNativePath(ownTarget.get()),
                                      win32::removeWhole);
        };
        // With nothing at the target, the old one is kept aside and the error says where it and the copy are: the copy
        // stays. Otherwise the copy is where it was made, or nothing is there.
        const auto discard = [&] {
            if (isFolder(target) || !isFolder(copy))
                removeQuietly(copy);
        };
        renameOrFail(rename, discard, kFolderNotMoved, source, target);
        return;
    }
    // A file system without paths of Windows cannot rename: the complete copy is copied once more.
    try {
        deleteFolderRecursive(target, false);
        createEmptyTarget(source, target);
        copyEntries(copy, target);
    } catch (const CException&) {
        fail(kFolderNotMoved, source, target,
             localizeAndFill(kCopyKept.id, kCopyKept.english, L"%KEPT%", copy->getDescription()));
    }
    deleteFolderRecursive(copy, false);
}

std::vector<PC<IURI>> CFileSystemManager::findMissingFoldersAbove(const IURI* uri) const {
    std::vector<PC<IURI>> missing;
    for (PC<IURI> item = uri;;) {
        const PC<IURI> parent = item->isRoot() ? nullptr : item->getParent();
        if (!parent || parent->equals(item.get()) || isFolder(parent.get()) || isFile(parent.get()))
            return missing;
        missing.push_back(parent);
        item = parent;
    }
}

void CFileSystemManager::removeEmptyFolders(const std::vector<PC<IURI>>& folders) {
    // Deleting a folder that is not empty fails, so nothing that somebody else put there meanwhile goes.
    for (const PC<IURI>& folder : folders) {
        try {
            if (!deleteFolder(folder.get(), /*undoable*/ false))
                return;
        } catch (const CException&) {
            return;
        }
    }
}

void CFileSystemManager::requireMovableTree(const IURI* source, const IURI* target) const {
    // Checked on every level, because a link inside the source may lead to a folder that holds the target.
    if (!isFolder(source) || isLink(source) || foldersOverlap(getOwnURI(source).get(), getOwnFolderURI(target).get()))
        fail(kFolderNotMoved, source, target);
}

void CFileSystemManager::copyTree(const IURI* source, const IURI* target) {
    requireMovableTree(source, target);
    createEmptyTarget(source, target);
    copyEntries(source, target);
}

void CFileSystemManager::copyEntries(const IURI* source, const IURI* target) {
    const P<IFileObjectCursor> cursor = getFolderCursor(source, String::empty());
    if (hasFailed(cursor.get()))
        fail(kFolderNotMoved, source, target);
    while (cursor->next()) {
        const P<IURI> entry = cursor->getURI();
        const P<IURI> copy = getURIOfCopy(*cursor, target);
        // Another file system may allow names that mean something in a path, such as "..".
        if (!isWithinFolder(copy.get(), target) || isWithinFolder(target, copy.get()))
            fail(kFolderNotMoved, source, target);
        // A link is not entered, and the contract has no way to make one.
        if (isLink(entry.get()))
            fail(kFolderNotMoved, source, target);
        // The target began empty: what is in the way is the copy of another entry, whose name differs only in case or
        // has this one as its short form.
        if (cursor->isFolder()) {
            copyTree(entry.get(), copy.get());
            continue;
        }
        try {
            copyFile(entry.get(), copy.get(), /*overwrite*/ false, nullptr);
        } catch (const CError&) {
            fail(kFolderNotMoved, source, target);
        }
    }
    if (hasFailed(cursor.get()))
        fail(kFolderNotMoved, source, target);
}

void CFileSystemManager::createEmptyTarget(const IURI* source, const IURI* target) {
    if (isFolder(target))
        fail(kFolderExists, source, target);
    createFolder(target, /*failIfExists*/ false);
    if (!isFolder(target))
        fail(kFolderNotCreated, source, target);
}

bool CFileSystemManager::isLink(const IURI* uri) const {
    const PC<IURI> own = getOwnURI(uri);
    return isFileURI(own.get()) && win32::isLink(win32::getFullPath(win32::getNativePath(own.get())));
}

P<IURI> CFileSystemManager::getFreshURIBeside(const IURI* uri, bool isFolder) {
    for (;;) {
        const String name = formatString(L"~%08X.tmp", win32::makeFreshNumber());
        P<IURI> fresh = getSiblingURI(uri, isFolder ? name + L"/" : name);
        const P<IURI> other = getSiblingURI(uri, isFolder ? name : name + L"/");
        if (!findFileObject(fresh.get()) && !findFileObject(other.get()))
            return fresh;
    }
}

void CFileSystemManager::removeQuietly(const IURI* uri) {
    try {
        if (uri->isDirectory())
            deleteFolderRecursive(uri, false);
        else
            deleteFile(uri, false);
    } catch (const CException&) {
        // What is left over is not worth more than the error that brought us here.
    }
}

} // namespace vimo
