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

/// What `SHGetFileInfoW` says of a path or an item. An icon that `flags` ask for is the caller's to destroy.
std::optional<SHFILEINFOW> queryFileInfo(const wchar_t* path, DWORD attributes, UINT flags) noexcept;

/// Here the `attributes` are the SFGAO values of interest, if `flags` say so.
std::optional<SHFILEINFOW> queryItemInfo(const ITEMIDLIST* absolute, DWORD attributes, UINT flags) noexcept;

/// A text, of any length, from the association of a file or an extension.
std::optional<std::wstring> queryAssociation(ASSOCF flags, ASSOCSTR what, const wchar_t* name,
                                             const wchar_t* verb = nullptr);

} // namespace vimo::win32
