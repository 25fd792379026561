/*
 * Turns an open handle into its path through a kernel32 function looked up at each call.
 */
#include "core/win32/FinalPath.h"

#include "core/win32/CLibrary.h"
#include "core/win32/SizedQuery.h"

namespace vimo::win32 {

std::optional<std::wstring> queryFinalPath(HANDLE handle) {
    // Looked up, since Windows XP lacks it.
    const auto getFinalPath =
        findFunction<decltype(GetFinalPathNameByHandleW)>(L"kernel32.dll", "GetFinalPathNameByHandleW");
    if (!getFinalPath) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return std::nullopt;
    }
    // The flags of 0 ask for the normalized path with a drive letter, which fails on a volume
    // without one.
    return queryText([&](wchar_t* data, DWORD size) { return getFinalPath(handle, data, size, 0); });
}

} // namespace vimo::win32
