/*
 * Turns icon URIs into icon objects, with the scheme choosing the loader in `tryLoadIcon`. Loaders
 * that create a new icon return an `IconHandle`, which `own` wraps in an object that destroys it;
 * handles that belong to others go through `borrow`. An icon that cannot be loaded is null all the
 * way up, and `loadIcon` turns that into an error. `getStandardIconURI` and
 * `createEmbeddedIconURI` go the other way and make URIs that `tryLoadIcon` can read.
 */
#include "filesystem/icons/CIconFactory.h"

#include "core/errors/CException.h"
#include "core/errors/ErrorTexts.h"
#include "core/object/Cast.h"
#include "core/win32/SizedQuery.h"
#include "core/win32/SystemCalls.h"
#include "data/uri/IPathes.h"
#include "filesystem/icons/CIcon.h"
#include "filesystem/icons/CWin32IconHandleURI.h"
#include "filesystem/icons/EmbeddedIcon.h"
#include "filesystem/icons/IconURIs.h"
#include "strings/Numbers.h"
#include "strings/UTF8Text.h"
#include "strings/WideText.h"

#include <shellapi.h>

#include <charconv>
#include <limits>
#include <optional>

namespace vimo::win32 {

namespace {

constexpr int kSmallIconSize = 16;

// An entry with a single text uses it on all versions of Windows, as `earlier` defaults to it.
struct StandardIcon {
    const wchar_t* sinceVista;
    const wchar_t* earlier = sinceVista;
};

// The position is the `kind` given to `getStandardIconURI`, so the order must stay. A negative
// number after the comma is a resource identifier, not a position in the file.
constexpr StandardIcon kStandardIcons[] = {
    {L"shell32.dll,-1"},
    {L"imageres.dll,-2", L"shell32.dll,-2"},
    {L"imageres.dll,-15", L"shell32.dll,-3"},
    {L"imageres.dll,-5", L"shell32.dll,-4"},
    {L"imageres.dll,-4", L"shell32.dll,-5"},
    {L"imageres.dll,-25", L"shell32.dll,-18"},
    {L"imageres.dll,-113", L"shell32.dll,-236"},
    {L"imageres.dll,-1024", L"shell32.dll,-44"},
    {L"shell32.dll,-242"},
    {L"shell32.dll,-299"},
    {L"imageres.dll,-61", L"shell32.dll,-302"},
    {L"shell32.dll,-319"},
    {L"explorer.exe,-101"},
};
constexpr StandardIcon kUnknownIcon = {L"shell32,-1"};

// The result of this call is the handle of the system image list. The program's own path serves
// merely as a file to ask about.
HIMAGELIST getSmallImageList() {
    const std::wstring program =
        queryText([](wchar_t* data, DWORD size) { return GetModuleFileNameW(nullptr, data, size); }).value_or(L"");
    SHFILEINFOW info{};
    return reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(program.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

P<IIcon> own(IconHandle handle) {
    if (!handle)
        return nullptr;
    P<IIcon> icon = make<CIcon>(handle.get(), true);
    // Let go only after the object exists: if `make` throws, `handle` still destroys the icon.
    static_cast<void>(handle.detach());
    return icon;
}

P<IIcon> borrow(HICON handle) {
    return handle ? make<CIcon>(handle, false) : nullptr;
}

/// Nothing for a text that is not the number of a handle.
template <class Handle>
std::optional<Handle> parseHandle(const String& text) {
    const UTF8Text narrow(text);
    const std::string_view digits = narrow.view();
    std::uintptr_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must fill the whole text, so "12x", "-1", an empty text and a number too large
    // for a pointer are refused.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return reinterpret_cast<Handle>(number);
}

/// Empty when the URI has none.
String tryGetNativePath(const IURI* uri) {
    try {
        return getPathFromURI(uri, false);
    } catch (const CError&) {
        return String::empty();
    }
}

/// The file that `path` names on the host of an icon URI.
String getFileOf(const IURI* uri, const String& path) {
    // Keeping the host lets the path lead to a file on another machine.
    const CURI file(L"file", path, uri->getHost());
    return tryGetNativePath(&file);
}

String getNameInPath(const IURI* uri) {
    const String path = uri->getPath();
    return path->startsWith(L"/") ? path.substring(1) : path;
}

HICON loadSmallImage(HMODULE module, const String& name, UINT flags) {
    // An empty name is what `tryGetNativePath` gives on failure, and it ends here as "no icon".
    if (name->isEmpty())
        return nullptr;
    return static_cast<HICON>(LoadImageW(module, WideText(name).c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                         GetSystemMetrics(SM_CYSMICON), flags));
}

IconHandle loadIconFile(const String& path) {
    // The system cannot find the icon of a file again, so a shared one would only be lost.
    return IconHandle(loadSmallImage(nullptr, path, LR_LOADFROMFILE));
}

// An `index` of 0 or more counts the icons in the file, and a negative one names a resource. Just
// one of the two sizes is requested; the other pointer stays null.
IconHandle extractIcon(const String& file, int index, bool smallIcon) {
    IconHandle icon;
    HICON* const result = icon.put();
    const UINT count =
        ExtractIconExW(WideText(file).c_str(), index, smallIcon ? nullptr : result, smallIcon ? result : nullptr, 1);
    return count != 0 ? std::move(icon) : IconHandle();
}

IconHandle loadIndexedIcon(const IURI* uri) {
    constexpr int kNoIndex = -1;
    const String file = getFileOf(uri, uri->getPath());
    const int index = parseIntOr(uri->getFragment(), kNoIndex);
    // Without a number in the fragment the file is read as an icon file, not as a program or
    // library that holds icons.
    return index == kNoIndex ? loadIconFile(file) : extractIcon(file, index, true);
}

IconHandle loadResourceIcon(const IURI* uri, bool smallIcon) {
    const WideText path(uri->getPath());
    // Here -1 is a real resource number, as in "shell32.dll,-1", so the mark for "no number" has
    // to be another value.
    constexpr int kNoNumber = std::numeric_limits<int>::min();
    // The last comma, since the path may have others.
    const std::size_t comma = path.view().rfind(L',');
    const int index =
        comma == std::wstring_view::npos ? kNoNumber : parseIntOr(fromWide(path.view().substr(comma + 1)), kNoNumber);
    // "imageres.dll,-15" gives the file "imageres.dll" and the index -15. In "C:/a,b/c.dll" the
    // text after the comma is no number, so the whole path is the file and its first icon is
    // taken.
    if (index == kNoNumber)
        return extractIcon(getFileOf(uri, uri->getPath()), 0, smallIcon);
    return extractIcon(getFileOf(uri, fromWide(path.view().substr(0, comma))), index, smallIcon);
}

P<IIcon> loadModuleIcon(const IURI* uri) {
    const String authority = uri->getAuthority();
    // The authority is the module's handle as a number; without one the program itself is meant.
    const std::optional<HMODULE> module =
        authority->isEmpty() ? GetModuleHandleW(nullptr) : parseHandle<HMODULE>(authority);
    // LoadImageW reads "#101" as resource number 101, but in a URI "#" would start the fragment,
    // so the URI says "*101". A shared icon must not be destroyed, hence `borrow`.
    return module ? borrow(loadSmallImage(*module, getNameInPath(uri).replace(L"*", L"#"), LR_SHARED)) : nullptr;
}

P<IIcon> loadHandleIcon(const IURI* uri) {
    // Only this class of URI has an icon to give away. With any other, the text is just a number,
    // and whoever owns that handle must keep it alive as long as the icon object is used.
    if (const auto* owner = tryCast<CWin32IconHandleURI>(uri))
        return own(owner->takeHandle());
    return borrow(parseHandle<HICON>(getNameInPath(uri)).value_or(nullptr));
}

} // namespace

CIconFactory::CIconFactory() : m_smallImageList(getSmallImageList()), m_useImageres(isWindowsVersionAtLeast(6, 0)) {}

// Differs from `tryLoadIcon` only for a null result. Errors thrown on the way, as for truncated
// embedded data, come out of both.
P<IIcon> CIconFactory::loadIcon(const IURI* uri, int width, int height) const {
    if (P<IIcon> icon = tryLoadIcon(uri, width, height))
        return icon;
    throw CError(localizeAndFill(L"vimo.gui.win32.CIconFactory.loadIcon", L"Error loading icon '%URI%'.", L"%URI%",
                                 uri->getDescription()));
}

P<IIcon> CIconFactory::tryLoadIcon(const IURI* uri, int width, int height) const {
    if (uri->hasScheme(kSystemIconScheme)) {
        const int index = parseIntStrict(uri->getSchemeSpecificPart());
        // The shell may refuse its list to a thread without COM, which must not cost the other threads their icons.
        const HIMAGELIST list = m_smallImageList ? m_smallImageList : getSmallImageList();
        // ImageList_GetIcon makes a new icon, which is owned even though the list is not.
        return own(IconHandle(ImageList_GetIcon(list, index, ILD_TRANSPARENT)));
    }
    if (uri->hasScheme(kIconFileScheme))
        return own(loadIndexedIcon(uri));
    // The only scheme for which the requested size matters: 16 in either direction picks the small
    // icon, and other sizes the large one.
    if (uri->hasScheme(kResourceIconScheme))
        return own(loadResourceIcon(uri, width == kSmallIconSize || height == kSmallIconSize));
    if (uri->hasScheme(kEmbeddedIconScheme))
        return own(unpackEmbeddedIcon(uri));
    if (uri->hasScheme(kModuleIconScheme))
        return loadModuleIcon(uri);
    if (uri->hasScheme(kIconHandleScheme))
        return loadHandleIcon(uri);
    // What has no icon scheme is taken as the path of an icon file.
    return own(loadIconFile(tryGetNativePath(uri)));
}

P<IURI> CIconFactory::getStandardIconURI(int kind) const {
    // Kinds 0 to 12 are in the table. Kind 3 gives "imageres.dll,-5" or, before Vista,
    // "shell32.dll,-4"; -1 and 13 give the unknown icon.
    const StandardIcon& icon = kind >= 0 && kind < std::ssize(kStandardIcons) ? kStandardIcons[kind] : kUnknownIcon;
    return make<CURI>(String(kResourceIconScheme) + L":" + (m_useImageres ? icon.sinceVista : icon.earlier));
}

P<IURI> CIconFactory::createEmbeddedIconURI(const void* pixels, int bytesPerRow, int rows) const {
    return packEmbeddedIcon(pixels, bytesPerRow, rows);
}

} // namespace vimo::win32
