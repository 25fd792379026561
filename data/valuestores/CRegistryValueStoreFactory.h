#pragma once

#include "core/object/CObject.h"
#include "data/valuestores/IValueStoreManager.h"

namespace vimo::win32 {

/// Serves URIs such as "registry:HKEY_CURRENT_USER/Software/Name". The other base keys are HKEY_LOCAL_MACHINE,
/// HKEY_CLASSES_ROOT and HKEY_USERS; any other name, or another letter case, raises `CError`.
class CRegistryValueStoreFactory final : public CObject, public IValueStoreFactory {
public:
    P<IValueStore> createValueStore(const IURI* uri, int mode) override;
};

} // namespace vimo::win32
