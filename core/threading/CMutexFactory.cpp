#include "core/threading/CMutexFactory.h"

#include "core/threading/CGlobalMutexImpl.h"
#include "core/threading/CMutexImpl.h"

namespace vimo::win32 {

P<IMutex> CMutexFactory::createMutex() {
    return make<CMutexImpl>();
}

P<IMutex> CMutexFactory::createGlobalMutex(const String& name) {
    return make<CGlobalMutexImpl>(name);
}

} // namespace vimo::win32
