#include "filesystem/shell/ShellURIs.h"

#include "core/errors/URIErrors.h"
#include "core/memory/CMemoryBlock.h"
#include "core/win32/NativePath.h"
#include "data/uri/CURI.h"
#include "data/uri/IPathes.h"
#include "data/uri/URIText.h"
#include "filesystem/shell/ShellQueries.h"
#include "strings/Hex.h"
#include "strings/WideText.h"

#include <shlobj.h>

#include <limits>
#include <vector>

namespace vimo::win32 {

namespace {

constexpr int kItemHeaderSize = sizeof(SHITEMID::cb);
constexpr std::size_t kMaxItemDataSize = std::numeric_limits<decltype(SHITEMID::cb)>::max() - kItemHeaderSize;

} // namespace

P<IURI> itemIDListToShellURI(const CItemIDList& list, bool folder) {
    std::wstring text = std::wstring(kShellScheme) + L':';
    for (const SHITEMID* item = list.getFirstItem(); item; item = CItemIDList::getNextItem(item))
        text.append(L"/").append(WideText(toHex(item->abID, item->cb - kItemHeaderSize)).view());
    if ((folder || !list.getFirstItem()) && !text.ends_with(L'/'))
        text += L'/';
    return make<CURI>(fromWide(text));
}

P<CItemIDList> shellURIToItemIDList(const IURI* uri) {
    if (!uri->hasScheme(kShellScheme))
        throw CURITypeNotSupportedError(uri);
    const WideText path(uri->getPath());
    if (!path.view().starts_with(L'/'))
        throw CURIFormatError(uri);

    std::vector<std::uint8_t> items;
    const P<IMemoryBlock> block = make<CMemoryBlock>(kItemHeaderSize);
    for (const std::wstring_view segment : splitSegments(path.view())) {
        if (segment.size() / 2 > kMaxItemDataSize)
            throw CURIFormatError(uri);
        parseHex(fromWide(segment), block.get(), kItemHeaderSize);
        auto* const item = reinterpret_cast<SHITEMID*>(block->getData());
        item->cb = static_cast<USHORT>(block->getSize());
        items.insert(items.end(), block->getData(), block->getData() + block->getSize());
    }
    if (items.empty())
        return make<CItemIDList>();
    items.resize(items.size() + kItemHeaderSize); // The terminator.
    return make<CItemIDList>(reinterpret_cast<ITEMIDLIST*>(items.data()), /*copy=*/true);
}

String getPathOfItemIDList(const ITEMIDLIST* list, bool folder) {
    const std::wstring path = queryItemPath(list).value_or(L"");
    if (path.empty())
        return {};
    return fromWide(folder ? withFinalSeparator(path) : path);
}

P<IURI> itemIDListToFileURI(const CItemIDList& list, bool folder) {
    const String path = getPathOfItemIDList(list.get(), folder);
    if (path->isNull())
        throw CError(L"The ITEMIDLIST does not refer to a path.");
    return getURIFromNativePath(path);
}

P<IURI> toFileURI(const IURI* uri) {
    if (uri->hasScheme(L"file"))
        return uri->clone();
    if (!uri->hasScheme(kShellScheme))
        throw CURITypeNotSupportedError();

    const P<CItemIDList> list = shellURIToItemIDList(uri);
    if (list->getFirstItem())
        return itemIDListToFileURI(*list, uri->isDirectory());
    const P<CItemIDList> desktop = getSpecialFolderItemIDList(CSIDL_DESKTOP);
    return itemIDListToFileURI(desktop ? *desktop : *list, true);
}

P<CItemIDList> getSpecialFolderItemIDList(int csidl) {
    TaskMemory<ITEMIDLIST> list;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, list.put())) || !list)
        return nullptr;
    return make<CItemIDList>(std::move(list));
}

P<IURI> getSpecialFolderURI(int csidl) {
    const P<CItemIDList> list = getSpecialFolderItemIDList(csidl);
    return list ? itemIDListToShellURI(*list, true) : nullptr;
}

} // namespace vimo::win32
