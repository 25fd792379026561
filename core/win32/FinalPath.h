#pragma once

#include "core/win32/Windows.h"

#include <optional>
#include <string>

namespace vimo::win32 {

/// The path by which Windows knows the item that `handle` is open on, behind links and substituted drives, with the
/// long-path prefix. Nothing if Windows cannot tell, or is too old to have the call; the last error then says why.
std::optional<std::wstring> queryFinalPath(HANDLE handle);

} // namespace vimo::win32
