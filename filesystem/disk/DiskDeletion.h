#pragma once

// Deleting by native path. Each function answers false when there is no such item, and throws `CError` when it fails.
// A path that does not name exactly one item (see `namesOneItem`) names none.
//
// A link that the file system marks goes alone, never what it leads to, where a handle opened on it without following
// it is on the link itself, as on Windows. Where it is not, as under Wine, which would delete the empty folder that a
// link leads to in its place, the link is refused, and so is a tree that holds one, before anything is deleted. One
// that the file system does not mark, as Wine shows a link to a file, cannot be deleted without deleting what it
// leads to: each function refuses it too.

#include <string>

namespace vimo::win32 {

/// A read-only file is deleted too; it stays read-only if that fails.
bool removeFile(const std::wstring& path);

bool removeEmptyFolder(const std::wstring& path);

/// Deletes a folder with all that is in it, and stops at the first failure.
bool removeTree(const std::wstring& path);

/// Deletes a file, or a folder with all that is in it, only if all of it can go: each item is held, so that nobody
/// else can open it, before the first is deleted. If one is in use, nothing is deleted.
bool removeWhole(const std::wstring& path);

/// These two have the shell move a file, or a whole folder, to the recycle bin, and refuse an item of the other kind.
/// The recycle bin takes all of it or nothing: where the shell would delete for good what the bin does not take, it
/// would do so item by item until one is in use. So nothing goes where the drive has no bin, or where an item is in
/// use. A folder that holds a link is refused whole, since the shell would delete what the link leads to: its links
/// are not removed first, so that a refusal always leaves the tree as it was. Where the shell still deletes for good,
/// the error says so, also where it stops part-way: the items of the tree are counted before and after, as a listing
/// shows them, and the bin tells whether those that went are in it.
///
/// A marked link is deleted itself instead, since the shell would take what it leads to.
bool recycleFile(const std::wstring& path);
bool recycleFolder(const std::wstring& path);

/// Whether nobody holds a file in a way that keeps it from being deleted now, as another program that reads it without
/// letting others delete it does. A move to another place than a rename can reach asks this before it copies, so that
/// a source that will not go leaves the target alone. Returns the Windows error, `ERROR_SUCCESS` where it can go.
unsigned long findWhyNotDeletable(const std::wstring& path);

} // namespace vimo::win32
