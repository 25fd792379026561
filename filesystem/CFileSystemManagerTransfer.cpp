// Copying and moving between any two file systems.

#include "filesystem/CFileSystemManager.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/object/Cast.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/CURI.h"
#include "filesystem/ItemURIs.h"
#include "filesystem/StreamCopy.h"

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

[[noreturn]] void fail(const Text& text, const IURI* source, const IURI* target) {
    throw CFileError(localizeAndFill(text.id, text.english,
                                     {{L"%SRC%", source->getDescription()}, {L"%DEST%", target->getDescription()}}));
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

    // The source comes first: opening the target truncates it.
    const P<IInStream> in = openInStream(source, ShareMode::Read);
    const std::int64_t total = in->getSize();
    const P<IOutStream> out = openOutStream(target, ShareMode::None, OpenMode::CreateAlways, false);
    const bool isComplete = copyStream(
        *in, *out, kBufferSize, [&](int) { return !progress || progress->onProgress(in->getPosition(), total); });
    in->close();
    out->close();
    if (!isComplete)
        deleteFile(target, false);
}

bool CFileSystemManager::moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) {
    requireFileForms(source, target);
    const CScopedLock lock(m_lock);
    // A file system may well succeed in copying a file onto itself, and the only copy would then be deleted.
    if (isSameFile(getOwnURI(source).get(), getOwnURI(target).get()))
        fail(kFileExists, source, target);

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
    copyTree(source, target, overwrite);
    return isFolder(target) && deleteFolderRecursive(source, /*undoable*/ true);
}

void CFileSystemManager::copyTree(const IURI* source, const IURI* target, bool overwrite) {
    // Checked on every level, because a link inside the source may lead to a folder that holds the target.
    if (!isFolder(source) || foldersOverlap(getOwnURI(source).get(), getOwnFolderURI(target).get()))
        fail(kFolderNotMoved, source, target);
    const P<IFileObjectCursor> cursor = getFolderCursor(source, String::empty());
    if (hasFailed(cursor.get()))
        fail(kFolderNotMoved, source, target);

    createEmptyTarget(source, target, overwrite);
    while (cursor->next()) {
        const P<IURI> entry = cursor->getURI();
        const P<IURI> copy = getURIOfCopy(*cursor, target);
        // Another file system may allow names that mean something in a path, such as "..".
        if (!isWithinFolder(copy.get(), target) || isWithinFolder(target, copy.get()))
            fail(kFolderNotMoved, source, target);
        // The target began empty: what is in the way is the copy of another entry, whose name differs only in case or
        // has this one as its short form.
        if (cursor->isFolder()) {
            copyTree(entry.get(), copy.get(), /*overwrite*/ false);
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

void CFileSystemManager::createEmptyTarget(const IURI* source, const IURI* target, bool overwrite) {
    if (overwrite && isFolder(target))
        deleteFolderRecursive(target, /*undoable*/ false);
    if (isFolder(target))
        fail(kFolderExists, source, target);
    createFolder(target, /*failIfExists*/ false);
    if (!isFolder(target))
        fail(kFolderNotCreated, source, target);
}

} // namespace vimo
