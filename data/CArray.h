#pragma once

#include "data/TArray.h"

namespace vimo {

class CArray final : public TArray<IArray, IBase, IEnum> {
public:
    /// The capacity grows by that step; 0 or less means the default.
    explicit CArray(int growStep = Storage::kDefaultGrowStep) : TArray(growStep) {}

    using TArray::addAll;
    using TArray::removeAll;

    void addAll(const IArray* elements) override { insertAll(kEnd, elements); }
    void removeAll(const IArray* elements) override;

    P<IEnum> getEnum() const override;
    P<IConstEnum> getConstEnum() const override;
    P<IEnum> getReverseEnum() const override;
    P<IConstEnum> getConstReverseEnum() const override;

private:
    class CEnum;
    class CConstEnum;
};

} // namespace vimo
