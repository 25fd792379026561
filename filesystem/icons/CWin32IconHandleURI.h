#pragma once

#include "core/win32/GraphicsHandles.h"
#include "data/uri/CURI.h"

namespace vimo::win32 {

/// A "winHandle" URI that owns its icon. The first icon object that is loaded from it takes over the handle in its
/// text; later ones, and clones, get copies of the icon, so that none depends on the life of another.
class CWin32IconHandleURI final : public CURI {
public:
    explicit CWin32IconHandleURI(IconHandle handle);
    explicit CWin32IconHandleURI(HICON handle) : CWin32IconHandleURI(IconHandle(handle)) {}
    CWin32IconHandleURI(const CWin32IconHandleURI& other);

    P<IURI> clone() const override;

    /// Hands the icon over and keeps a copy of it. The text of the URI stays.
    IconHandle takeHandle() const noexcept;

private:
    mutable IconHandle m_handle;
};

} // namespace vimo::win32
