#pragma once

#include "core/win32/Handles.h"

namespace vimo::win32 {

using BitmapHandle = TUniqueHandle<HBITMAP, DeleteObject>;

/// Not for a shared icon, which is the system's.
using IconHandle = TUniqueHandle<HICON, DestroyIcon>;

} // namespace vimo::win32
