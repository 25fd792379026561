#pragma once

#include "core/threading/CThreadLocalStorageManager.h"
#include "core/threading/IThreadLocalStorage.h"

namespace vimo {

/// One slot of the thread-local storage manager, claimed for the life of this object.
class CThreadLocalStorage final : public CObject, public IThreadLocalStorage {
public:
    CThreadLocalStorage()
        : m_tlsManager(getGlobalObject<CThreadLocalStorageManager>()), m_slot(m_tlsManager->allocateSlot()) {}
    ~CThreadLocalStorage() override { m_tlsManager->freeSlot(m_slot); }

    CThreadLocalStorage(const CThreadLocalStorage&) = delete;
    CThreadLocalStorage& operator=(const CThreadLocalStorage&) = delete;

    void setInt(int value) override { m_tlsManager->setInt(m_slot, value); }
    int getInt() const override { return m_tlsManager->getInt(m_slot); }
    void setObject(IBase* object) override { m_tlsManager->setObject(m_slot, object); }
    IBase* getObject() const override { return m_tlsManager->getObject(m_slot); }

private:
    const P<CThreadLocalStorageManager> m_tlsManager;
    const int m_slot;
};

/// The storage in which `CException::what` keeps its text.
template <>
P<CThreadLocalStorage>* createGlobalObject<CThreadLocalStorage>(P<CThreadLocalStorage>* empty);

} // namespace vimo
