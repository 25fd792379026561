#pragma once

#include "data/CValueList.h"
#include "data/IPartitionedBucket.h"

#include <vector>

namespace vimo {

/// Keeps an array for each partition in a value list, and visits them in the order of its names.
class CPartitionedBucket final : public CObject, public IPartitionedBucket {
public:
    void add(const String& name, const P<IBase>& element) override;
    void addAll(const String& name, IEnum* elements) override;
    bool remove(const String& name, const P<IBase>& element) override;
    void removeAll(const String& name, IEnum* elements) override;
    void removePartition(const String& name) override;
    int getCount(const String& name) const override;
    bool contains(const String& name, const P<IBase>& element) const override;
    P<IEnum> getEnum(const String& name) const override;
    P<IConstEnum> getConstEnum(const String& name) const override;
    bool isEmpty(const String& name) const override { return getCount(name) == 0; }
    void clearPartition(const String& name) override { removePartition(name); }
    void compact(const String& name) override;

    /// Null when it is missing.
    P<IArray> getPartition(const String& name) const;
    P<IArray> getOrCreatePartition(const String& name);

private:
    /// The partitions that a name stands for.
    std::vector<P<IArray>> select(const String& name) const;

    template <class MultiEnum, class Enum>
    P<Enum> enumerate(const String& name, P<Enum> (IArray::*enumeratePartition)() const) const;

    CValueList m_partitions{/*caseSensitive=*/false};
};

} // namespace vimo
