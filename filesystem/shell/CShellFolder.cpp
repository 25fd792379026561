#include "filesystem/shell/CShellFolder.h"

#include "core/errors/URIErrors.h"
#include "core/win32/NativePath.h"
#include "data/uri/IPathes.h"
#include "filesystem/icons/IconURIs.h"
#include "filesystem/shell/ShellQueries.h"
#include "filesystem/shell/ShellURIs.h"
#include "strings/WideText.h"

#include <shlobj.h>

#include <cstdint>

namespace vimo::win32 {

namespace {

constexpr int kNoIconIndex = -1;

[[noreturn]] void throwItemError() {
    throw CError(L"Error obtaining shell folder item information.");
}

UINT iconFlags(bool open) noexcept {
    return open ? GIL_OPENICON : 0;
}

/// The icon that goes with a name, for an item whose path is too long for the shell.
P<IURI> getIconURIOfName(const IURI* file, bool open) {
    const auto info = queryTypeInfo(WideText(file->getName()).c_str(), file->isDirectory(), open);
    return info ? makeSystemIconURI(info->iIcon) : nullptr;
}

} // namespace

CShellFolder::CShellFolder(const CItemIDList& absolute)
    : m_list(absolute), m_folder(static_cast<IShellFolder*>(bindToItem(absolute.get(), IID_IShellFolder))) {
    if (!m_folder)
        throw CError(L"Error binding to shell folder.");
}

CShellFolder::~CShellFolder() = default;

P<CItemIDList> CShellFolder::toAbsolute(const CItemIDList& child) const {
    P<CItemIDList> absolute = make<CItemIDList>(m_list);
    absolute->append(child);
    return absolute;
}

TComPtr<IEnumIDList> CShellFolder::enumObjects(HWND owner, DWORD flags) const {
    TComPtr<IEnumIDList> enumeration;
    if (FAILED(m_folder->EnumObjects(owner, flags, enumeration.put())))
        throw CError(L"Error enumerating shell folder contents.");
    return enumeration;
}

DWORD CShellFolder::getAttributesOf(const CItemIDList& child, DWORD mask) const {
    const ITEMIDLIST* item = child.get();
    SFGAOF attributes = mask;
    if (FAILED(m_folder->GetAttributesOf(1, &item, &attributes)))
        throwItemError();
    return attributes & mask;
}

String CShellFolder::getDisplayNameOf(const CItemIDList& child, DWORD flags) const {
    STRRET name{};
    TaskMemory<wchar_t> text;
    if (FAILED(m_folder->GetDisplayNameOf(child.get(), flags, &name)) ||
        FAILED(StrRetToStrW(&name, child.get(), text.put())))
        throwItemError();
    return String::copyOf(text.get());
}

bool CShellFolder::getIconLocation(const CItemIDList& child, bool open, String& file, int& index) const {
    constexpr UINT kLocationSize = 2000;
    wchar_t location[kLocationSize] = {};
    const ITEMIDLIST* item = child.get();
    TComPtr<IExtractIconW> extractor;
    UINT traits = 0;
    const bool found =
        SUCCEEDED(m_folder->GetUIObjectOf(nullptr, 1, &item, IID_IExtractIconW, nullptr, extractor.putVoid())) &&
        extractor->GetIconLocation(iconFlags(open), location, kLocationSize, &index, &traits) == S_OK;
    file = found ? String::copyOf(location) : String::empty();
    if (!found)
        index = kNoIconIndex;
    return found;
}

P<IURI> CShellFolder::getIconURI(const CItemIDList& child, bool open) const {
    if (P<IURI> uri = getIconURIOfItemIDList(*toAbsolute(child), open))
        return uri;

    int index = kNoIconIndex;
    TComPtr<IShellIcon> icons;
    if (SUCCEEDED(m_folder->QueryInterface(IID_IShellIcon, icons.putVoid())) &&
        icons->GetIconOf(child.get(), iconFlags(open), &index) == S_OK)
        return makeSystemIconURI(index);

    String file;
    return getIconLocation(child, open, file, index) ? makeIconFileURI(file, index) : nullptr;
}

String CShellFolder::getTypeName(const CItemIDList& child) const {
    const auto info = queryItemInfo(toAbsolute(child)->get(), 0, SHGFI_TYPENAME);
    return info ? String::copyOf(info->szTypeName) : String::empty();
}

P<CItemIDList> CShellFolder::parseDisplayName(HWND owner, const String& name) const {
    TaskMemory<ITEMIDLIST> list;
    const auto parse = [&](std::wstring text) {
        return m_folder->ParseDisplayName(owner, nullptr, text.data(), nullptr, list.put(), nullptr);
    };

    const std::wstring text(WideText(name).view());
    HRESULT result = parse(text);
    if (FAILED(result) && text.starts_with(kLongPathPrefix))
        result = parse(withoutLongPathPrefix(text));
    if (FAILED(result)) {
        throw CError(fromWide(L"Error obtaining ITEMIDLIST from path or name:" + text + L" result:" +
                              std::to_wstring(static_cast<std::uint64_t>(std::int64_t{result}))));
    }
    return make<CItemIDList>(std::move(list));
}

P<CItemIDList> pathToItemIDList(const String& nativePath) {
    return CShellFolder(CItemIDList()).parseDisplayName(nullptr, nativePath);
}

P<CItemIDList> uriToItemIDList(const IURI* uri) {
    return uri->hasScheme(L"file") ? pathToItemIDList(getPathFromURI(uri, false)) : shellURIToItemIDList(uri);
}

P<IURI> getShellIconURI(const IURI* file, bool open) {
    const String path = getPathFromURI(file, false);
    P<CItemIDList> parent;
    P<CItemIDList> child;
    try {
        pathToItemIDList(path)->split(parent, child);
    } catch (const CError&) {
        if (!WideText(path).view().starts_with(kLongPathPrefix))
            throw;
        return getIconURIOfName(file, open);
    }
    return parent ? CShellFolder(*parent).getIconURI(*child, open) : getIconURIOfItemIDList(*child, open);
}

P<IURI> getIconURIOfItemIDList(const CItemIDList& absolute, bool open) {
    constexpr UINT kOverlays = SHGFI_ADDOVERLAYS | SHGFI_LINKOVERLAY;
    constexpr UINT kAttempts[] = {SHGFI_SYSICONINDEX | kOverlays, SHGFI_SYSICONINDEX, SHGFI_ICON | kOverlays};
    for (const UINT attempt : kAttempts) {
        const auto info = queryItemInfo(absolute.get(), 0, attempt | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0));
        if (!info)
            continue;
        if (info->hIcon)
            return makeIconHandleURI(info->hIcon);
        return info->iIcon != kNoIconIndex ? makeSystemIconURI(info->iIcon) : nullptr;
    }
    return nullptr;
}

} // namespace vimo::win32
