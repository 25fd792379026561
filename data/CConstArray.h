/*
 * An array whose elements are handed out as const, though it can still be filled from an array of
 * mutable ones.
 */
#pragma once

#include "data/TArray.h"

namespace vimo {

class CConstArray final : public TArray<IConstArray, const IBase, IConstEnum> {
public:
    CConstArray() : TArray(Storage::kDefaultGrowStep) {}

    using TArray::insertAll;
    using TArray::insertAllBefore;

    void insertAll(int index, const IArray* elements) override { insertElements(index, copyElements(*elements)); }
    // Finds the anchor's index first, then leaves copying and inserting to the overload above.
    void insertAllBefore(const Element& anchor, const IArray* elements) override {
        insertAll(indexOf(anchor), elements);
    }

    P<IConstEnum> getConstEnum() const override;

private:
    class CConstEnum;
};

} // namespace vimo
