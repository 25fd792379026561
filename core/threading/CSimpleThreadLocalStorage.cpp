#include "core/threading/CSimpleThreadLocalStorage.h"

#include "core/errors/Win32Errors.h"

namespace vimo::win32 {

CSimpleThreadLocalStorage::CSimpleThreadLocalStorage() : m_tlsIndex(TlsAlloc()) {
    if (m_tlsIndex == TLS_OUT_OF_INDEXES)
        throwLastError(L"Error allocating thread local storage (%ERRORDESC%).");
}

CSimpleThreadLocalStorage::~CSimpleThreadLocalStorage() {
    TlsFree(m_tlsIndex);
}

void CSimpleThreadLocalStorage::setValue(void* value) {
    TlsSetValue(m_tlsIndex, value);
}

void* CSimpleThreadLocalStorage::getValue() const {
    return TlsGetValue(m_tlsIndex);
}

} // namespace vimo::win32
