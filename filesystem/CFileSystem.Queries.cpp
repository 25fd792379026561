// What the file system tells about volumes, folders and items.

#include "filesystem/CFileSystem.h"

#include "core/errors/URIErrors.h"
#include "core/object/Cast.h"
#include "core/win32/NativePath.h"
#include "data/IArray.h"
#include "data/uri/IPathes.h"
#include "filesystem/CFileInformation.h"
#include "filesystem/ItemURIs.h"
#include "filesystem/disk/CFileSystemFileObject.h"
#include "filesystem/disk/CFileSystemFolderCursor.h"
#include "filesystem/disk/DiskItems.h"
#include "filesystem/icons/IIconFactory.h"
#include "filesystem/shell/CDesktopFileObject.h"
#include "filesystem/shell/CShellFolderCursor.h"
#include "filesystem/shell/ShellURIs.h"
#include "filesystem/volumes/CFileSystemVolume.h"
#include "strings/WideText.h"

#include <array>
#include <vector>

namespace vimo::win32 {
namespace {

/// The mount point that holds a path or, where Windows does not tell, its drive or its server and share.
std::wstring findRoot(const String& nativePath) {
    const WideText mountPoint(CVolumeManager().getVolumePathName(nativePath));
    if (!mountPoint.view().empty()) {
        // The prefix of a long path comes back in the answer, and would give the volume a second id.
        const std::wstring plain = withoutLongPathPrefix(mountPoint.view());
        return startsWithDrive(plain) || isUNCPath(plain) ? plain : mountPoint.c_str();
    }

    const std::wstring path = withoutLongPathPrefix(WideText(nativePath).view());
    if (startsWithDrive(path))
        return withFinalSeparator(path.substr(0, 2));
    if (!isUNCPath(path))
        throw CURITypeNotSupportedError();
    const auto serverEnd = path.find(L'\\', 2);
    return withFinalSeparator(serverEnd == path.npos ? path : path.substr(0, path.find(L'\\', serverEnd + 1)));
}

/// The "file" URI of a shell folder or, if it has none, its "shellid" URI.
P<IURI> toBestFolderURI(const CItemIDList& folder) {
    P<IURI> uri = itemIDListToShellURI(folder, true);
    try {
        return toFileURI(uri.get());
    } catch (const CException&) {
        return uri;
    }
}

/// The item-ID list of an item. The shell parses no path that is too long for it: then it is the list of the nearest
/// folder above the item that the shell knows, and `below` receives the URIs, in folder form, of the existing items
/// that lead from there down to the item.
P<CItemIDList> findItemIDList(const IURI* uri, std::vector<P<IURI>>& below) {
    P<IURI> item = uri->clone();
    for (;;) {
        try {
            return uriToItemIDList(item.get());
        } catch (const CError&) {
            const bool exists = isFileURI(item.get()) &&
                                GetFileAttributesW(getNativePath(item.get()).c_str()) != INVALID_FILE_ATTRIBUTES;
            const P<IURI> parent = exists ? item->getParent() : nullptr;
            // A root is its own parent.
            if (!parent || parent->getPath()->getLength() >= item->getPath()->getLength())
                throw;
            below.insert(below.begin(), toFolderForm(item.get()));
            item = parent;
        }
    }
}

constexpr int kIconSize = 16;

/// A grey drive with a green lamp, as 0xAARRGGBB.
constexpr auto kIconPixels = [] {
    constexpr int kTop = 5;
    constexpr int kBottom = 11;
    std::array<std::uint32_t, kIconSize * kIconSize> pixels{};
    for (int y = kTop; y <= kBottom; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const bool isEdge = y == kTop || y == kBottom || x == 0 || x == kIconSize - 1;
            const bool isLamp = y == kBottom - 2 && (x == kIconSize - 4 || x == kIconSize - 3);
            pixels[y * kIconSize + x] = isEdge ? 0xFF505860 : isLamp ? 0xFF20B040 : 0xFFD0D4D8;
        }
    }
    return pixels;
}();

} // namespace

bool CFileSystem::supportsURI(const IURI* uri) const {
    return uri->hasScheme(L"file") || uri->hasScheme(kShellScheme);
}

bool CFileSystem::isShellURI(const IURI* uri) const {
    return !uri->hasScheme(L"file");
}

bool CFileSystem::isVolumeId(const String& id) const {
    return id->startsWith(CFileSystemVolume::kIdPrefix);
}

P<IFileSystemVolume> CFileSystem::getVolumeOfURI(const IURI* uri) const {
    return make<CFileSystemVolume>(fromWide(findRoot(getPathFromURI(toFileURI(uri).get(), false))));
}

P<IFileSystemVolume> CFileSystem::getVolume(const String& id) const {
    if (!isVolumeId(id))
        throw CInvalidVolumeIDError(id);
    return make<CFileSystemVolume>(id);
}

P<IConstEnum> CFileSystem::getVolumeIds(const String& scheme) const {
    const P<IConstArray> ids = makeConstArray();
    if (scheme->isNull() || scheme == L"file") {
        const CVolumeManager volumes;
        const P<IConstEnum> names =
            volumes.hasVolumeNameSupport() ? volumes.getVolumeNames() : volumes.getLogicalDrives();
        while (names && names->hasMore()) {
            const PC<IBase> next = names->next();
            ids->add((CFileSystemVolume::kIdPrefix + String(cast<IString>(next))).get());
        }
    }
    return ids->getConstEnum();
}

std::int64_t CFileSystem::getAvailableSpace(const IURI* uri) const {
    const P<IFileSystemVolume> volume = getVolumeOfURI(uri);
    return cast<IWin32FileSystemVolume>(volume)->getFreeSpaceForCaller();
}

P<IConstEnum> CFileSystem::getRootURIs() const {
    const P<IConstArray> roots = makeConstArray();
    roots->add(itemIDListToShellURI(CItemIDList(), true));
    return roots->getConstEnum();
}

P<IConstEnum> CFileSystem::getPathFromRoot(const IURI* uri) const {
    std::vector<P<IURI>> below;
    const P<CItemIDList> list = findItemIDList(uri, below);
    const P<IConstArray> folders = makeConstArray();
    CItemIDList folder;
    folders->add(itemIDListToShellURI(folder, true));
    for (const SHITEMID* item = list->getFirstItem(); item; item = CItemIDList::getNextItem(item)) {
        folder.appendItem(item);
        folders->add(toBestFolderURI(folder));
    }
    for (const P<IURI>& item : below)
        folders->add(item.get());
    return folders->getConstEnum();
}

P<IFileObjectCursor> CFileSystem::getFolderCursor(const IURI* folder, const String& filter) const {
    return make<CFileSystemFolderCursor>(toFileURI(folder).get(), filter);
}

P<IFileObjectCursor> CFileSystem::getShellFolderCursor(const IURI* folder) const {
    return make<CShellFolderCursor>(folder);
}

P<IFileObject> CFileSystem::getFileObject(const IURI* uri) const {
    if (!isShellURI(uri))
        return make<CFileSystemFileObject>(uri);
    P<CItemIDList> parent;
    P<CItemIDList> last;
    shellURIToItemIDList(uri)->split(parent, last);
    if (!parent)
        return make<CDesktopFileObject>();
    return make<CShellFileObject>(make<CShellFolder>(*parent).get(), *last);
}

P<IURI> CFileSystem::getIconURI() const {
    return getGlobalObject<IIconFactory>()->createEmbeddedIconURI(kIconPixels.data(),
                                                                  kIconSize * sizeof(kIconPixels[0]), kIconSize);
}

P<IFileInformation> CFileSystem::getFileInformation(const IURI* uri) const {
    return make<CFileInformation>(uri);
}

} // namespace vimo::win32
