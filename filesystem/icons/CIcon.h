/*
 * Holds an icon handle with a flag that decides whether the destructor destroys it, so one class
 * serves owned and borrowed handles alike.
 */
#pragma once

#include "core/object/CObject.h"
#include "filesystem/icons/IIcon.h"
#include "filesystem/icons/IWin32Icon.h"

namespace vimo::win32 {

/// An icon handle as an object.
class CIcon final : public CObject, public IIcon, public IWin32Icon {
public:
    CIcon(HICON handle, bool ownsHandle) noexcept : m_handle(handle), m_ownsHandle(ownsHandle) {}
    ~CIcon() override;

    CIcon(const CIcon&) = delete;
    CIcon& operator=(const CIcon&) = delete;

    SIconSize getSize() const override;

    // Pass false once something else has taken over destroying the handle.
    void setOwnsHandle(bool ownsHandle) override { m_ownsHandle = ownsHandle; }
    bool ownsHandle() const override { return m_ownsHandle; }
    HICON getHandle() const override { return m_handle; }

private:
    const HICON m_handle;
    bool m_ownsHandle;
};

} // namespace vimo::win32
