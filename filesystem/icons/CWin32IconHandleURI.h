#pragma once

#include "core/win32/GraphicsHandles.h"
#include "data/uri/CURI.h"

namespace vimo::win32 {

/// A "winHandle" URI that owns its icon until the first icon object that is loaded from it takes the handle over.
/// A clone, and any further icon object, only borrows the handle.
class CWin32IconHandleURI final : public CURI {
public:
    explicit CWin32IconHandleURI(IconHandle handle);
    explicit CWin32IconHandleURI(HICON handle) : CWin32IconHandleURI(IconHandle(handle)) {}

    /// Empty when it has been taken before. The text of the URI stays.
    IconHandle takeHandle() const noexcept { return std::move(m_handle); }

private:
    mutable IconHandle m_handle;
};

} // namespace vimo::win32
