#pragma once

// Whether a path leads to an item elsewhere. What follows links on its own, such as a copy onto an existing target or
// a delete of a tree, asks here first, so that it never reaches past the link to what the link stands for.

#include "core/win32/Windows.h"

#include <string>

namespace vimo::win32 {

/// Whether the item that a path names is a link, whatever it leads to, and whether or not that exists.
///
/// It is one when its attributes say so: a reparse point whose tag marks a name that stands for another, or that has
/// no tag. It is also one when a handle opened on it does not know it by its own path: some platforms show a link to a
/// file with the attributes of a plain file, but cannot hide where its handle leads. The test opens the item by the
/// name that its folder lists, long and with the long-path prefix, so that neither a short name nor the trimming of
/// final dots and blanks stands in for it, and asks the handle for its volume and its path, whole with the drive where
/// the platform tells it. That path must be exactly the folder's, as a handle on the folder gives it, with the listed
/// name: nothing is compared ignoring case, since a plain item's handle knows it by the name that the listing shows, on
/// a disk that tells case apart and on one that does not. Drives that stand for folders of one volume share its serial
/// number; the drive in the whole path tells them apart. Some platforms trim the final dots of the names of a handle's
/// path, and the final blanks of its last name: a difference that this explains is judged by identity instead (volume
/// and file index), so the item is a link where another spelling of its path reaches the same item from another
/// folder, or a neighbour of the trimmed name is the same item; so each test searches every folder above the item. A
/// handle opened without following a link is no help: some platforms follow it all the same.
///
/// A link is judged by its own name, so that a path through a linked folder is no link unless its last name is one. A
/// path that names nothing is no link, nor is a root or a name that Windows opens as a device, such as "nul"; an entry
/// that cannot be shown, as a link that leads nowhere, is one.
/// Whatever cannot be told is a link, which is then neither entered nor replaced.
bool isLink(const std::wstring& path);

/// The same for an item that a listing of its folder found, at `path`, with the attributes of that listing.
bool isLink(const std::wstring& path, const WIN32_FIND_DATAW& entry);

/// Whether a folder entry is marked as a link, which stands for an item elsewhere: the first half of `isLink`. Some
/// reparse points, such as the folders of a cloud drive, hold their contents themselves; their tags say so. Windows can
/// remove a marked link alone; a link that the file system does not mark, as Wine shows a link to a file, may only be
/// reached through.
bool isMarkedLink(const WIN32_FIND_DATAW& entry);

} // namespace vimo::win32
