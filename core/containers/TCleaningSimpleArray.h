#pragma once

#include "core/containers/TSimpleArray.h"

namespace vimo {

/// A `TSimpleArray` with removals that release the slots they vacate. An element is released only once the array is in
/// order again, so its destructor may use the array.
template <class E>
class TCleaningSimpleArray final : public TSimpleArray<E> {
public:
    using TSimpleArray<E>::TSimpleArray;

    /// The first index from `start` on that holds this very object; -1 when there is none.
    int indexOf(const IBase* object, int start = 0) const noexcept {
        for (int index = start; index < this->getCount(); ++index) {
            if ((*this)[index].get() == object)
                return index;
        }
        return -1;
    }

    /// Removes the first element that holds this very object; false when there is none.
    bool remove(const IBase* object) {
        const int index = indexOf(object);
        if (index >= 0)
            removeAt(index);
        return index >= 0;
    }

    void removeAt(int index) {
        const E removed = std::move((*this)[index]);
        std::move(this->begin() + index + 1, this->end(), this->begin() + index);
        this->setCount(this->getCount() - 1);
    }

    /// Sets the count: new slots are null, and elements that fall out are released, the last one first.
    void resize(int count) {
        while (this->getCount() > std::max(count, 0))
            removeAt(this->getCount() - 1);
        if (count > this->getCount())
            this->setCount(count);
    }

    /// Releases every element and keeps the capacity.
    void clear() { resize(0); }

    /// Resets up to `slots` slots behind the last one in use.
    void releaseTail(int slots) {
        std::fill_n(this->end(), std::min(slots, this->getCapacity() - this->getCount()), E());
    }
};

} // namespace vimo
