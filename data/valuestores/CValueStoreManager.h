#pragma once

#include "core/threading/CMutex.h"
#include "data/valuestores/IValueStoreManager.h"

#include <vector>

namespace vimo {

class CValueStoreManager final : public CObject, public IValueStoreManager {
public:
    P<IValueStore> createValueStore(const IURI* uri, int mode) override;
    void addValueStoreFactory(IValueStoreFactory* factory) override;
    void removeValueStoreFactory(IValueStoreFactory* factory) override;

private:
    CMutex m_mutex;
    std::vector<P<IValueStoreFactory>> m_factories;
};

} // namespace vimo
