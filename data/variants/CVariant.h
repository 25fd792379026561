#pragma once

// The leaves of a variant tree.

#include "core/object/CObject.h"
#include "data/variants/IVariant.h"

#include <cstdint>

namespace vimo {

/// A variant that holds one value, which never changes.
template <class T>
class CVariant : public CObject, public IVariant {
public:
    explicit CVariant(const T& value) : m_value(value) {}

    virtual T get() const { return m_value; }

private:
    const T m_value;
};

class CVariantString final : public CVariant<String> {
public:
    using CVariant::CVariant;
    String toString() const override;
    P<IVariant> clone() const override;
};

class CVariantInt64 final : public CVariant<std::int64_t> {
public:
    using CVariant::CVariant;
    String toString() const override;
    P<IVariant> clone() const override;
};

class CVariantBoolean final : public CVariant<bool> {
public:
    using CVariant::CVariant;
    String toString() const override;
    P<IVariant> clone() const override;
};

class CVariantDouble final : public CVariant<double> {
public:
    using CVariant::CVariant;
    String toString() const override;
    P<IVariant> clone() const override;
};

class CVariantNull final : public CObject, public IVariant {
public:
    String toString() const override;
    P<IVariant> clone() const override;
};

/// Targets of casts only: the library makes no variants of these two classes, but it can print them.
class CVariantInt32 : public CVariant<int> {
public:
    using CVariant::CVariant;
};

class CVariantUInt64 : public CVariant<std::uint64_t> {
public:
    using CVariant::CVariant;
};

} // namespace vimo
