#pragma once

// Shell items travel as "shellid" URIs: for each item of the list a "/" and its data in hexadecimal, as in
// "shellid:/1f50/2e80". The URI of a folder ends in "/", and the desktop is "shellid:/".

#include "data/uri/IURI.h"
#include "filesystem/shell/CItemIDList.h"

namespace vimo::win32 {

inline constexpr const wchar_t* kShellScheme = L"shellid";

P<IURI> itemIDListToShellURI(const CItemIDList& list, bool folder);

/// The desktop gives the null list. Throws `CURITypeNotSupportedError` for another scheme, `CParseError` for a
/// segment that is not hexadecimal, and `CURIFormatError` for a relative path or a segment too long for an item.
P<CItemIDList> shellURIToItemIDList(const IURI* uri);

/// The item's path, with a final separator if it is a `folder`; the null string when it is outside the file system.
String getPathOfItemIDList(const ITEMIDLIST* list, bool folder);

/// Throws `CError` for an item outside the file system.
P<IURI> itemIDListToFileURI(const CItemIDList& list, bool folder);

/// A "file" URI as it is, a "shellid" URI as that of its item's path. Throws `CURITypeNotSupportedError` for any other.
P<IURI> toFileURI(const IURI* uri);

/// The list and the "shellid" URI of the folder with that CSIDL; null when there is none.
P<CItemIDList> getSpecialFolderItemIDList(int csidl);
P<IURI> getSpecialFolderURI(int csidl);

} // namespace vimo::win32
