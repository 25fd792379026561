#pragma once

#include "core/object/CObject.h"

#include <cstdint>

namespace vimo {

/// A plain value as an object, in which form collections can hold it.
template <class T>
class IBoxedValue : public virtual IBase {
public:
    using Value = T;

    virtual void set(T value) = 0;
    virtual T get() const = 0;
};

class IBool : public IBoxedValue<bool> {};
class IInt : public IBoxedValue<int> {};
class IInt64 : public IBoxedValue<std::int64_t> {};
class IFloat : public IBoxedValue<float> {};
class IDouble : public IBoxedValue<double> {};

template <class Interface>
class TBoxedValue : public CObject, public Interface {
public:
    using typename Interface::Value;

    explicit TBoxedValue(Value value) noexcept : m_value(value) {}

    void set(Value value) final { m_value = value; }
    Value get() const final { return m_value; }

private:
    Value m_value;
};

class CBool final : public TBoxedValue<IBool> {
    using TBoxedValue::TBoxedValue;
};

class CInt final : public TBoxedValue<IInt> {
    using TBoxedValue::TBoxedValue;
};

class CInt64 final : public TBoxedValue<IInt64> {
    using TBoxedValue::TBoxedValue;
};

class CFloat final : public TBoxedValue<IFloat> {
    using TBoxedValue::TBoxedValue;
};

class CDouble final : public TBoxedValue<IDouble> {
    using TBoxedValue::TBoxedValue;
};

/// The value of an `IBool`. Null and every other object, numbers included, give the default.
bool getBool(const IBase* object, bool defaultValue);

/// The value of any of the four boxed numbers. Null and every other object, strings included, give the default.
///
/// Toward an integer, a fraction is cut off, and a floating-point value that does not fit gives the default; of a
/// 64-bit integer `getInt` keeps the low 32 bits.
int getInt(const IBase* object, int defaultValue);
std::int64_t getInt64(const IBase* object, std::int64_t defaultValue);
float getFloat(const IBase* object, float defaultValue);
double getDouble(const IBase* object, double defaultValue);

} // namespace vimo
