#pragma once

// The text of Windows paths. Nothing here looks at a disk.

#include <string>
#include <string_view>

namespace vimo::win32 {

/// From this length on a path needs a prefix. It lies below MAX_PATH, since a folder's path must leave room for a name.
inline constexpr std::size_t kLongPathLength = 240;

/// Lifts the limit on a path's length, and with it all interpretation of "/", "." and "..".
inline constexpr std::wstring_view kLongPathPrefix = LR"(\\?\)";

/// "\\server..."; also true of a path with the long-path prefix.
constexpr bool isUNCPath(std::wstring_view path) {
    return path.starts_with(LR"(\\)");
}

/// "C:..."
constexpr bool startsWithDrive(std::wstring_view path) {
    return path.size() >= 2 && path[1] == L':';
}

constexpr bool endsWithSeparator(std::wstring_view path) {
    return path.ends_with(L'\\') || path.ends_with(L'/');
}

/// "C:" or "C:\".
constexpr bool isDriveRoot(std::wstring_view path) {
    return startsWithDrive(path) && (path.size() == 2 || (path.size() == 3 && endsWithSeparator(path)));
}

/// Whether the path holds a character that searches take for a pattern. No item has such a name.
bool hasWildcard(std::wstring_view path);

/// The path up to the end of its last name that ends in a dot or a blank; empty when it has none. Without the long-path
/// prefix Windows trims such a name, and may so arrive at another item.
std::wstring_view upToTrimmableName(std::wstring_view path);

/// The path with a final "\", unless it has a final separator already.
std::wstring withFinalSeparator(std::wstring_view path);

/// The path without final separators. The root of a drive has one, since "C:" means that drive's current folder.
std::wstring withoutFinalSeparator(std::wstring_view path);

/// The path with the long-path prefix. One that has it already, or is on neither a drive nor a server, stays as it is.
std::wstring withLongPathPrefix(std::wstring_view path);

std::wstring withoutLongPathPrefix(std::wstring_view path);

} // namespace vimo::win32
