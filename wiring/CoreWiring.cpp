#include "core/errors/CStringLocalizer.h"
#include "core/log/CLogManager.h"
#include "core/threading/CSignalImpl.h"
#include "core/threading/CSimpleThreadLocalStorage.h"
#include "core/threading/CThreadLocalStorage.h"
#include "core/threading/CThreadManager.h"

namespace vimo {

template <>
P<IStringLocalizer> createGlobalObject<IStringLocalizer>() {
    return make<CStringLocalizer>();
}

template <>
P<ILogManager> createGlobalObject<ILogManager>() {
    return make<CLogManager>();
}

template <>
P<ISignalFactory> createGlobalObject<ISignalFactory>() {
    return make<win32::CSignalFactory>();
}

template <>
P<IThreadManager> createGlobalObject<IThreadManager>() {
    return make<win32::CThreadManager>();
}

template <>
P<ISimpleThreadLocalStorageFactory> createGlobalObject<ISimpleThreadLocalStorageFactory>() {
    return make<win32::CSimpleThreadLocalStorageFactory>();
}

template <>
P<CThreadLocalStorageManager> createGlobalObject<CThreadLocalStorageManager>() {
    return make<CThreadLocalStorageManager>();
}

template <>
P<CThreadLocalStorage> createGlobalObject<CThreadLocalStorage>() {
    return make<CThreadLocalStorage>();
}

} // namespace vimo
