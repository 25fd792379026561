#pragma once

#include "data/IEnum.h"

namespace vimo {

/// A bag of references, filed into partitions whose names are compared ignoring case. It takes no lock.
///
/// The null string as a name means every partition. A partition that is missing counts as empty.
class IPartitionedBucket : public virtual IBase {
public:
    /// Makes the partition if it is missing. The null string raises `CInvalidArgError`, here and in `addAll`.
    virtual void add(const String& name, const P<IBase>& element) = 0;
    virtual void addAll(const String& name, IEnum* elements) = 0;

    /// Removes the first occurrence in each partition meant; false when there was none.
    virtual bool remove(const String& name, const P<IBase>& element) = 0;
    virtual void removeAll(const String& name, IEnum* elements) = 0;
    virtual void removePartition(const String& name) = 0;

    virtual int getCount(const String& name) const = 0;
    virtual bool contains(const String& name, const P<IBase>& element) const = 0;

    /// Never null.
    virtual P<IEnum> getEnum(const String& name) const = 0;
    virtual P<IConstEnum> getConstEnum(const String& name) const = 0;

    virtual bool isEmpty(const String& name) const = 0;

    /// The same as `removePartition`.
    virtual void clearPartition(const String& name) = 0;

    /// Gives back spare capacity.
    virtual void compact(const String& name) = 0;
};

} // namespace vimo
