/*
 * Works on path text alone, for callers that must choose between a plain Windows path and one with
 * the long-path prefix. Both forms pass through these functions, so the prefix is set aside
 * wherever its own characters would mislead a test. Results that may need new text are strings;
 * `upToTrimmableName` returns a view into its argument.
 */
#include "core/win32/NativePath.h"

namespace vimo::win32 {
namespace {

constexpr std::wstring_view kLongUNCPrefix = LR"(\\?\UNC\)";

} // namespace

// The search starts behind the long-path prefix, whose own "?" would otherwise count as a
// wildcard.
bool hasWildcard(std::wstring_view path) {
    // The last three are the kernel's spellings of the wildcards of DOS.
    return path.find_first_of(LR"(*?<>")", path.starts_with(kLongPathPrefix) ? kLongPathPrefix.size() : 0) != path.npos;
}

std::wstring_view upToTrimmableName(std::wstring_view path) {
    // Goes from the last name to the first: "C:\a.\b" loses "b", then the separator, and "C:\a."
    // is the result.
    while (!path.empty()) {
        const std::wstring_view name = path.substr(path.rfind(L'\\') + 1);
        if ((name.ends_with(L'.') || name.ends_with(L' ')) && name != L"." && name != L"..")
            break;
        path.remove_suffix(name.empty() ? 1 : name.size());
    }
    return path;
}

std::wstring withFinalSeparator(std::wstring_view path) {
    return std::wstring(path).append(endsWithSeparator(path) ? L"" : L"\\");
}

std::wstring withoutFinalSeparator(std::wstring_view path) {
    while (path.size() > 1 && endsWithSeparator(path))
        path.remove_suffix(1);
    // Looks behind the prefix, so that "\\?\C:\", cut to "\\?\C:", gets its separator back too.
    return isDriveRoot(withoutLongPathPrefix(path)) ? withFinalSeparator(path) : std::wstring(path);
}

std::wstring withLongPathPrefix(std::wstring_view path) {
    if (startsWithDrive(path))
        return std::wstring(kLongPathPrefix).append(path);
    // The long-path prefix itself starts with two backslashes, hence the second test.
    // "\\server\share" becomes "\\?\UNC\server\share".
    if (isUNCPath(path) && !path.starts_with(kLongPathPrefix))
        return std::wstring(kLongUNCPrefix).append(path.substr(2));
    return std::wstring(path);
}

std::wstring withoutLongPathPrefix(std::wstring_view path) {
    // Must come before the shorter prefix, which this one starts with; otherwise "UNC\server"
    // would be left.
    if (path.starts_with(kLongUNCPrefix))
        return std::wstring(LR"(\\)").append(path.substr(kLongUNCPrefix.size()));
    return std::wstring(path.substr(path.starts_with(kLongPathPrefix) ? kLongPathPrefix.size() : 0));
}

} // namespace vimo::win32
