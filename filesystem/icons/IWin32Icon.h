#pragma once

#include "core/object/IBase.h"
#include "core/win32/Windows.h"

namespace vimo::win32 {

/// The handle behind an `IIcon`. An icon that owns its handle destroys it in the end.
class IWin32Icon : public virtual IBase {
public:
    virtual void setOwnsHandle(bool ownsHandle) = 0;
    virtual bool ownsHandle() const = 0;
    virtual HICON getHandle() const = 0;
};

} // namespace vimo::win32
