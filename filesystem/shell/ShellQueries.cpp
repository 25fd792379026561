#include "filesystem/shell/ShellQueries.h"

#include "core/win32/CLibrary.h"

#include <shlobj.h>

namespace vimo::win32 {

namespace {

std::optional<SHFILEINFOW> queryFileInfo(const wchar_t* path, DWORD attributes, UINT flags) noexcept {
    SHFILEINFOW info{};
    // The shell takes the attributes of interest from the record.
    if (flags & SHGFI_ATTR_SPECIFIED)
        info.dwAttributes = attributes;
    if (!SHGetFileInfoW(path, attributes, &info, sizeof(info), flags))
        return std::nullopt;
    return info;
}

} // namespace

void* bindToItem(const ITEMIDLIST* absolute, REFIID iid) noexcept {
    TComPtr<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.put())))
        return nullptr;
    void* object = nullptr;
    const bool isDesktop = !absolute || absolute->mkid.cb == 0;
    const HRESULT result =
        isDesktop ? desktop->QueryInterface(iid, &object) : desktop->BindToObject(absolute, nullptr, iid, &object);
    return SUCCEEDED(result) ? object : nullptr;
}

std::optional<SHFILEINFOW> queryTypeInfo(const wchar_t* name, bool folder, bool open) noexcept {
    constexpr UINT kFlags = SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
    return queryFileInfo(name, folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL,
                         kFlags | (open ? SHGFI_OPENICON : 0));
}

std::optional<SHFILEINFOW> queryItemInfo(const ITEMIDLIST* absolute, DWORD attributes, UINT flags) noexcept {
    return queryFileInfo(reinterpret_cast<const wchar_t*>(absolute), attributes, flags | SHGFI_PIDL);
}

std::optional<std::wstring> queryItemPath(const ITEMIDLIST* absolute) {
    if (!absolute)
        return std::nullopt;
    std::wstring path(UNICODE_STRING_MAX_CHARS, L'\0');
    // The older function stops at MAX_PATH.
    const auto getLongPath = findFunction<decltype(SHGetPathFromIDListEx)>(L"shell32.dll", "SHGetPathFromIDListEx");
    const bool found = getLongPath ? getLongPath(absolute, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT)
                                   : SHGetPathFromIDListW(absolute, path.data());
    // Some shells answer for a virtual folder with its class, "::{...}".
    if (!found || path.starts_with(L"::"))
        return std::nullopt;
    return path.c_str();
}

std::optional<std::wstring> queryAssociation(ASSOCF flags, ASSOCSTR what, const wchar_t* name, const wchar_t* verb) {
    constexpr std::size_t kUsualSize = 1024;
    std::wstring text(kUsualSize, L'\0');
    for (;;) {
        auto size = static_cast<DWORD>(text.size());
        const HRESULT result = AssocQueryStringW(flags | ASSOCF_NOTRUNCATE, what, name, verb, text.data(), &size);
        if (size > text.size())
            text.resize(size);
        else if (SUCCEEDED(result))
            return text.c_str();
        else
            return std::nullopt;
    }
}

} // namespace vimo::win32
