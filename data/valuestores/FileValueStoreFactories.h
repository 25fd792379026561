#pragma once

#include "core/object/CObject.h"
#include "data/valuestores/IValueStoreManager.h"

namespace vimo {

/// Serves "file" URIs that end in ".xml", in any letter case.
class CXmlValueStoreFactory final : public CObject, public IValueStoreFactory {
public:
    P<IValueStore> createValueStore(const IURI* uri, int mode) override;
};

/// Serves "file" URIs that end in ".json", in any letter case.
class CJsonValueStoreFactory final : public CObject, public IValueStoreFactory {
public:
    P<IValueStore> createValueStore(const IURI* uri, int mode) override;
};

} // namespace vimo
