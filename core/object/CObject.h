#pragma once

#include "core/object/CReferencable.h"
#include "core/object/IBase.h"
#include "core/object/P.h"

namespace vimo {

/// The base of every concrete class: it implements `IBase` for all interfaces that the class adds.
class CObject : public CReferencable, public virtual IBase {
public:
    void addRef() const noexcept override { CReferencable::addRef(); }
    void release() const noexcept override { CReferencable::release(); }

    /// The name of the most derived class followed by " object".
    String getDescription() const override;

    /// Allows every cast, and names neither an outer object nor delegates.
    bool getCastInfo(const std::type_info& target, IBase*& outer, const DelegateNode*& delegates) const override;
};

/// The name of a class as it is written in the source, namespaces included.
String getClassName(const std::type_info& type);

} // namespace vimo
