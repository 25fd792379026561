#pragma once

#include "core/object/CObject.h"
#include "core/threading/IMutex.h"

namespace vimo::win32 {

/// Makes critical sections and named Windows mutexes.
class CMutexFactory final : public CObject, public IMutexFactory {
public:
    P<IMutex> createMutex() override;
    P<IMutex> createGlobalMutex(const String& name) override;
};

} // namespace vimo::win32
