#pragma once

// Putting a new item in the place of an old one, by native paths, so that the old one stays whole until the new one
// is in its place.

#include "core/win32/Windows.h"

#include <string>

namespace vimo::win32 {

/// Renames an item, or moves a file to another volume as Windows does, by a copy that may fail part-way. Returns the
/// Windows error.
DWORD moveItem(const std::wstring& from, const std::wstring& to);

/// Puts `from` in the place of the existing item `to`: the old item is renamed aside, `from` is renamed in, and then
/// the old item is deleted by `remove`, which must delete all of it or nothing, as `removeWhole` and `removeFile` do.
/// Returns the Windows error of a rename that failed; both items are then as they were.
///
/// Throws `CFileError` with a message that says where the items are
/// - if `to` is a link or a read-only file, which are never replaced; nothing changes;
/// - if the old item cannot be deleted. Both items go back where they were or, if that fails, the old item is kept
///   whole beside `to`.
DWORD replaceItem(const std::wstring& from, const std::wstring& to, bool (*remove)(const std::wstring&));

} // namespace vimo::win32
