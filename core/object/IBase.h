#pragma once

#include <typeinfo>

namespace vimo {

class IBase;
class String;

/// A link in the list of objects that answer casts on behalf of an aggregate.
struct DelegateNode {
    IBase* object = nullptr;
    const DelegateNode* next = nullptr;
};

/// The root of every interface, always inherited virtually, so that an object has exactly one of it.
///
/// The host uses the same model across the module boundary: the order of the operations is a binary contract.
class IBase {
public:
    /// Objects die in their last `release`; nobody deletes one.
    virtual ~IBase() = default;

    /// References may be added and released on any thread.
    virtual void addRef() const noexcept = 0;
    virtual void release() const noexcept = 0;

    /// The hook behind `tryCast`. False refuses the cast to `target`. An aggregated object names its `outer` object,
    /// an aggregate its `delegates`; both arrive as null.
    virtual bool getCastInfo(const std::type_info& target, IBase*& outer, const DelegateNode*& delegates) const = 0;

    /// A text that describes the object in messages.
    virtual String getDescription() const = 0;

protected:
    IBase() = default;
    IBase(const IBase&) = default;
    IBase& operator=(const IBase&) = default;
};

} // namespace vimo
