#pragma once

// Single files and folders on a disk, by their native paths.

#include "core/win32/CFileReplacement.h"
#include "core/win32/Links.h"
#include "core/win32/Windows.h"
#include "data/uri/IURI.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vimo::win32 {

/// The path of a URI that has the scheme "file" or none; empty for any other. It has the long-path prefix also
/// where it leads through an existing name that ends in a dot or a blank, which nothing else reaches.
std::wstring getNativePath(const IURI* uri);

/// The absolute form of a path, with the long-path prefix and, unless it is a root, without a final separator.
std::wstring getFullPath(const std::wstring& path);

/// The path by which the shell reaches an item whose full path is given: the shell takes no prefix and no more than
/// MAX_PATH, and so may need the short form. Nothing for an item that has no such path.
std::optional<std::wstring> toShellPath(const std::wstring& fullPath);

/// False for a path that Windows might take for other items than the one it names: the empty path, a pattern, and one
/// that ends in a name of nothing but dots and blanks, which Windows drops.
bool namesOneItem(const std::wstring& path);

/// Whether Windows opens a device for the path, as it does for "nul" and "aux.txt" in any folder. Such a path names no
/// file or folder, even where the disk holds an item of that name; only the long-path prefix reaches that.
bool opensDevice(const std::wstring& path);

/// The folder entry of an item. A wildcard and a device match nothing. On failure the thread's last error tells why.
std::optional<WIN32_FIND_DATAW> findItem(const std::wstring& path);

/// Whether an existing item is marked as a link, by its path (see `isMarkedLink` of a folder entry).
bool isMarkedLink(const std::wstring& path);

constexpr std::int64_t getSizeOf(const WIN32_FIND_DATAW& entry) {
    return std::int64_t{entry.nFileSizeHigh} << 32 | entry.nFileSizeLow;
}

bool isExistingFolder(const std::wstring& path);

/// The serial number of the volume that holds an existing item, behind any link; nothing if it cannot be opened.
std::optional<DWORD> findVolumeOf(const std::wstring& path);

/// Whether both paths lead to one existing item.
bool isSameItem(const std::wstring& first, const std::wstring& second);

/// Whether an item, which need not exist, is the folder or is reached through it, by whatever names and links.
bool liesWithin(const std::wstring& item, const std::wstring& folder);

/// Sets the bits of `IFileObject::setAttributes`, keeps all other attributes, and returns the new attributes of
/// Windows. Like the next one it throws the Windows error when it fails.
DWORD setFileAttributes(const IURI* uri, int attributes);

/// The time counts microseconds since 1900.
void setFileCreationTime(const IURI* uri, std::int64_t time);

} // namespace vimo::win32
