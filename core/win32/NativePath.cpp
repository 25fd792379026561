#include "core/win32/NativePath.h"

namespace vimo::win32 {
namespace {

constexpr std::wstring_view kLongUNCPrefix = LR"(\\?\UNC\)";

} // namespace

std::wstring withFinalSeparator(std::wstring_view path) {
    return std::wstring(path).append(endsWithSeparator(path) ? L"" : L"\\");
}

std::wstring withLongPathPrefix(std::wstring_view path) {
    if (startsWithDrive(path))
        return std::wstring(kLongPathPrefix).append(path);
    if (isUNCPath(path) && !path.starts_with(kLongPathPrefix))
        return std::wstring(kLongUNCPrefix).append(path.substr(2));
    return std::wstring(path);
}

std::wstring withoutLongPathPrefix(std::wstring_view path) {
    if (path.starts_with(kLongUNCPrefix))
        return std::wstring(LR"(\\)").append(path.substr(kLongUNCPrefix.size()));
    return std::wstring(path.substr(path.starts_with(kLongPathPrefix) ? kLongPathPrefix.size() : 0));
}

} // namespace vimo::win32
