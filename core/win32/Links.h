#pragma once

// Whether a path leads to an item elsewhere. What follows links on its own, such as a copy onto an existing target or
// a delete of a tree, asks here first, so that it never reaches past the link to what the link stands for.

#include "core/win32/Windows.h"

#include <string>

namespace vimo::win32 {

/// Whether the item that a path names is a link, whatever it leads to, and whether or not that exists.
///
/// It is one when its attributes say so: a reparse point whose tag marks a name that stands for another, or that has
/// no tag. It is also one when a handle opened on it is not the one of its folder's item of its name: some platforms
/// show a link to a file with the attributes of a plain file, but cannot hide where its handle leads. A link is judged
/// by its own name, so that a path through a linked folder is no link unless its last name is one. A path that names
/// nothing is no link, nor is a root or a name that Windows opens as a device, such as "nul"; an entry that cannot be
/// shown, as a link that leads nowhere, is one.
/// Whatever cannot be told is a link, which is then neither entered nor replaced.
bool isLink(const std::wstring& path);

/// The same for an item that a listing of its folder found, at `path`, with the attributes of that listing.
bool isLink(const std::wstring& path, const WIN32_FIND_DATAW& entry);

} // namespace vimo::win32
