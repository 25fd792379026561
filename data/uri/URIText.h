#pragma once

// The text operations behind URIs. Each takes time in proportion to its text and loses no character, whatever the
// encoding; the null string gives the null string.

#include "core/object/P.h"
#include "strings/String.h"

#include <string_view>
#include <vector>

namespace vimo {

class IArray;
class IURI;

/// The parts differ in the punctuation that they leave unescaped. A fragment is escaped like a query.
enum class URIPart { UserInfo, Path, Query };

/// Writes the ASCII characters that the part does not allow, "%" among them, as escapes. Others stay characters.
String escapeURIPart(const String& text, URIPart part);

/// Replaces the escapes of characters from `threshold` up by these characters. Escapes are read as UTF-8 and, where
/// they are not that, as Latin-1; a malformed one stays as it is.
String decodeURIPart(const String& text, int threshold = 0);

/// Writes every character beyond ASCII as the escapes of its UTF-8 bytes.
String encodeNonASCII(const String& text);

/// The escapes of the UTF-8 bytes of one character.
String escapeCodePoint(int codePoint);

/// Writes the characters that would end or split an authority, "%" among them, as escapes. The brackets of an IP
/// literal keep their colons.
String escapeHost(const String& host);

/// What a ".." segment cannot take away. In a path of files, that is the drive ("/C:/" or "C:/") and, below a host,
/// the share ("/share/"). Dot segments stop there: a ".." that would climb above it is dropped, so that the path stays
/// on its drive or share. A path without such a root is normalised as any other.
enum class PathRoot { None, File, FileOnHost };

/// Removes the "." segments, and each ".." segment together with the segment before it. A ".." that has none stays,
/// unless the path has a root.
void normalizePath(String& path, PathRoot root = PathRoot::None);

/// The normalised path of a reference seen from the directory of `basePath`; without a base, the reference as it is.
String mergePaths(const String& basePath, const String& referencePath, PathRoot root = PathRoot::None);

/// The pieces of a text between its separators. A final separator ends the last piece and starts no empty one.
std::vector<std::wstring_view> splitAt(std::wstring_view text, wchar_t separator);

/// The segments of a path. Neither a leading nor a final "/" makes an empty one.
std::vector<std::wstring_view> splitSegments(std::wstring_view path);

/// The segments of a URI's raw path as `IString` objects.
P<IArray> getPathSegments(const IURI* uri);

} // namespace vimo
