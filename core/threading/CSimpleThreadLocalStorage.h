#pragma once

#include "core/object/CObject.h"
#include "core/threading/IThreadLocalStorage.h"
#include "core/win32/Windows.h"

namespace vimo::win32 {

/// One of Windows' thread-local slots.
class CSimpleThreadLocalStorage final : public CObject, public ISimpleThreadLocalStorage {
public:
    CSimpleThreadLocalStorage();
    ~CSimpleThreadLocalStorage() override;

    CSimpleThreadLocalStorage(const CSimpleThreadLocalStorage&) = delete;
    CSimpleThreadLocalStorage& operator=(const CSimpleThreadLocalStorage&) = delete;

    void setValue(void* value) override;
    void* getValue() const override;

private:
    const DWORD m_tlsIndex;
};

class CSimpleThreadLocalStorageFactory final : public CObject, public ISimpleThreadLocalStorageFactory {
public:
    P<ISimpleThreadLocalStorage> createStorage() override { return make<CSimpleThreadLocalStorage>(); }
};

} // namespace vimo::win32
