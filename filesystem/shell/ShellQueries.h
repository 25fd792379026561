#pragma once

// Questions to the shell that several classes ask. None of them throws for a refusal.

#include "core/win32/Com.h"

#include <shellapi.h>
#include <shlwapi.h>
#include <shtypes.h>

#include <optional>
#include <string>

namespace vimo::win32 {

/// An interface of an item, which the caller releases, or null. Without items the list is the desktop.
void* bindToItem(const ITEMIDLIST* absolute, REFIID iid) noexcept;

/// The type name and the index of the small icon that go with a name or a path, which need not exist.
std::optional<SHFILEINFOW> queryTypeInfo(const wchar_t* name, bool folder = false, bool open = false) noexcept;

/// What `SHGetFileInfoW` says of an item; an icon that `flags` ask for is the caller's to destroy. The `attributes` are
/// the SFGAO values of interest, if `flags` say so.
std::optional<SHFILEINFOW> queryItemInfo(const ITEMIDLIST* absolute, DWORD attributes, UINT flags) noexcept;

/// The path, of any length, of an item; nothing for one outside the file system, and for the null list.
std::optional<std::wstring> queryItemPath(const ITEMIDLIST* absolute);

/// A text, of any length, from the association of a file or an extension.
std::optional<std::wstring> queryAssociation(ASSOCF flags, ASSOCSTR what, const wchar_t* name,
                                             const wchar_t* verb = nullptr);

} // namespace vimo::win32
