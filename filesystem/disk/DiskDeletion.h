#pragma once

// Deleting by native path. Each function answers false when there is no such item, and throws `CError` when it fails.
// A path that does not name exactly one item (see `namesOneItem`) names none.

#include <string>

namespace vimo::win32 {

/// A read-only file is deleted too; it stays read-only if that fails.
bool removeFile(const std::wstring& path);

bool removeEmptyFolder(const std::wstring& path);

/// Deletes a folder with all that is in it, and stops at the first failure. A link goes, but not what it leads to.
bool removeTree(const std::wstring& path);

/// Deletes a file, or a folder with all that is in it, only if all of it can go: each item is held, so that nobody
/// else can open it, before the first is deleted. If one is in use, nothing is deleted. A link goes, but not what it
/// leads to.
bool removeWhole(const std::wstring& path);

/// Has the shell move a file or a whole folder to the recycle bin. A link is deleted itself instead, since the shell
/// would take what it leads to.
bool recycle(const std::wstring& path);

} // namespace vimo::win32
