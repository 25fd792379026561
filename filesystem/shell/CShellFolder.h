#pragma once

#include "data/uri/IURI.h"
#include "filesystem/shell/CItemIDList.h"

struct IEnumIDList;
struct IShellFolder;

namespace vimo::win32 {

/// A folder of the shell's namespace, for the thread that made it. A `child` is a list relative to the folder.
/// Operations that do not say otherwise throw `CError` when the shell refuses.
class CShellFolder final : public CObject {
public:
    explicit CShellFolder(const CItemIDList& absolute);
    ~CShellFolder() override;

    const CItemIDList& getItemIDList() const noexcept { return m_list; }

    /// The folder's list followed by the child's.
    P<CItemIDList> toAbsolute(const CItemIDList& child) const;

    /// `flags` are SHCONTF values. Null stands for a folder that has nothing to show.
    TComPtr<IEnumIDList> enumObjects(HWND owner, DWORD flags) const;

    /// Those of the SFGAO values in `mask` that the child has.
    DWORD getAttributesOf(const CItemIDList& child, DWORD mask) const;

    /// `flags` are SHGDN values.
    String getDisplayNameOf(const CItemIDList& child, DWORD flags) const;

    /// The file that holds the child's icon and its index there; false, an empty text and -1 when there is none.
    bool getIconLocation(const CItemIDList& child, bool open, String& file, int& index) const;

    /// Null when the child has no icon.
    P<IURI> getIconURI(const CItemIDList& child, bool open) const;

    /// Empty when the shell does not tell.
    String getTypeName(const CItemIDList& child) const;

    /// The list, relative to this folder, of a name or a path.
    P<CItemIDList> parseDisplayName(HWND owner, const String& name) const;

private:
    const CItemIDList m_list;
    TComPtr<IShellFolder> m_folder;
};

/// The absolute list of a native path. Throws `CError` when the shell finds no such item.
P<CItemIDList> pathToItemIDList(const String& nativePath);

/// The absolute list of a "file" or "shellid" URI. Throws `CURITypeNotSupportedError` for any other.
P<CItemIDList> uriToItemIDList(const IURI* uri);

/// The small icon that the shell shows for a "file" URI, or null. Throws `CError` when there is no such item.
/// A path that is too long for the shell gets the icon of its type.
P<IURI> getShellIconURI(const IURI* file, bool open);

/// The small icon of an item, with its overlays where the shell offers that; null when it has none.
P<IURI> getIconURIOfItemIDList(const CItemIDList& absolute, bool open);

} // namespace vimo::win32
