/*
 * Groups elements into named arrays that are created on first use. A null name stands for all
 * partitions when reading, removing or compacting, and `select` turns either kind of name into a
 * list of arrays for most of these methods. Adding needs a real name. The value list ignores case,
 * so "Inbox" and "inbox" are one partition.
 */
#include "data/CPartitionedBucket.h"

#include "core/object/Cast.h"
#include "data/CEmptyEnum.h"
#include "data/CMultiEnum.h"

#include <algorithm>

namespace vimo {

void CPartitionedBucket::add(const String& name, const P<IBase>& element) {
    getOrCreatePartition(name)->add(element);
}

void CPartitionedBucket::addAll(const String& name, IEnum* elements) {
    // The partition is obtained before the enumeration is read, so even an empty one leaves a
    // partition behind.
    getOrCreatePartition(name)->addAll(elements);
}

bool CPartitionedBucket::remove(const String& name, const P<IBase>& element) {
    bool removed = false;
    // Does not stop at the first hit: with a null name the element is removed from every partition
    // that holds it. A partition emptied this way remains in the list.
    for (const P<IArray>& partition : select(name))
        removed |= partition->remove(element);
    return removed;
}

void CPartitionedBucket::removeAll(const String& name, IEnum* elements) {
    // Gathered first: the enumeration may be one of this bucket.
    std::vector<P<IBase>> gathered;
    while (elements->hasMore())
        gathered.push_back(elements->next());
    for (const P<IBase>& element : gathered)
        remove(name, element);
}

// Drops the arrays from the bucket, whereas `remove` only takes elements out of them.
void CPartitionedBucket::removePartition(const String& name) {
    if (name->isNull())
        m_partitions.clear();
    else
        m_partitions.remove(name);
}

int CPartitionedBucket::getCount(const String& name) const {
    // A missing partition counts as 0. With partitions of 2 and 3 elements, a null name gives 5.
    int count = 0;
    for (const P<IArray>& partition : select(name))
        count += partition->getCount();
    return count;
}

bool CPartitionedBucket::contains(const String& name, const P<IBase>& element) const {
    return std::ranges::any_of(select(name), [&](const P<IArray>& partition) { return partition->contains(element); });
}

// The member pointer lets the mutable and the const enumeration share this body; `MultiEnum` must
// offer the same interface as `Enum`.
template <class MultiEnum, class Enum>
P<Enum> CPartitionedBucket::enumerate(const String& name, P<Enum> (IArray::*enumeratePartition)() const) const {
    if (name->isNull()) {
        // The sum of the counts is fixed here, as each partition's enumeration is added.
        P<MultiEnum> all = make<MultiEnum>();
        for (const P<IArray>& partition : select(name))
            all->add((*partition.*enumeratePartition)());
        return all;
    }
    if (const P<IArray> partition = getPartition(name))
        return (*partition.*enumeratePartition)();
    // A missing partition reads as an empty one, so callers need no null check and nothing is
    // created.
    return make<CEmptyEnum>();
}

P<IEnum> CPartitionedBucket::getEnum(const String& name) const {
    return enumerate<CMultiEnum>(name, &IArray::getEnum);
}

P<IConstEnum> CPartitionedBucket::getConstEnum(const String& name) const {
    return enumerate<CConstMultiEnum>(name, &IArray::getConstEnum);
}

void CPartitionedBucket::compact(const String& name) {
    for (const P<IArray>& partition : select(name))
        partition->compact();
}

P<IArray> CPartitionedBucket::getPartition(const String& name) const {
    const P<IBase> partition = m_partitions.get(name);
    return cast<IArray>(partition);
}

P<IArray> CPartitionedBucket::getOrCreatePartition(const String& name) {
    // Null means all partitions, so it cannot name a new one. `add` and `addAll` fail here too.
    if (name->isNull())
        throw CInvalidArgError("name", "getOrCreatePartition", this);
    P<IArray> partition = getPartition(name);
    if (!partition) {
        partition = makeArray();
        m_partitions.setArray(name, partition.get());
    }
    return partition;
}

// The result holds references of its own, so the arrays stay alive while a caller works through
// them, even if they leave the bucket. A name without a partition gives an empty vector.
std::vector<P<IArray>> CPartitionedBucket::select(const String& name) const {
    std::vector<P<IArray>> partitions;
    if (name->isNull()) {
        for (const P<IConstEnum> names = m_partitions.getNames(); names->hasMore();) {
            // Keeps the name alive while it is cast and looked up.
            const PC<IBase> next = names->next();
            partitions.push_back(getPartition(String(cast<IString>(next))));
        }
    } else if (P<IArray> partition = getPartition(name)) {
        partitions.push_back(std::move(partition));
    }
    return partitions;
}

} // namespace vimo
