#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace vimo {

template <class From, class To>
concept PointerConvertibleTo = std::convertible_to<From*, To*>;

/// Holds one reference to an object, or null.
template <class T>
class P {
public:
    constexpr P() noexcept = default;
    constexpr P(std::nullptr_t) noexcept {}

    /// Adds a reference: whoever passed the pointer keeps their own.
    P(T* object) noexcept : m_object(object) {
        if (m_object)
            m_object->addRef();
    }

    P(const P& other) noexcept : P(other.m_object) {}
    P(P&& other) noexcept : m_object(other.detach()) {}

    template <PointerConvertibleTo<T> U>
    P(const P<U>& other)
    noexcept : P(other.get()) {}

    template <PointerConvertibleTo<T> U>
    P(P<U>&& other)
    noexcept : m_object(other.detach()) {}

    ~P() { reset(); }

    /// The old object is released last, so its destructor finds this pointer already changed.
    P& operator=(P other) noexcept {
        swap(*this, other);
        return *this;
    }

    /// Takes over a reference that the caller owns.
    [[nodiscard]] static P adopt(T* object) noexcept {
        P result;
        result.m_object = object;
        return result;
    }

    /// Hands the reference to the caller and becomes null.
    [[nodiscard]] T* detach() noexcept { return std::exchange(m_object, nullptr); }

    void reset() noexcept {
        if (T* object = detach())
            object->release();
    }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    /// Pointers are equal when they hold the same object.
    template <class U>
    bool operator==(const P<U>& other) const noexcept {
        return m_object == other.get();
    }
    bool operator==(const T* object) const noexcept { return m_object == object; }

    friend void swap(P& a, P& b) noexcept { std::swap(a.m_object, b.m_object); }

private:
    T* m_object = nullptr;
};

/// Holds one reference to an object that may only be read.
template <class T>
using PC = P<const T>;

/// Makes an object; the result holds its only reference.
template <class T, class... Args>
[[nodiscard]] P<T> make(Args&&... args) {
    return P<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace vimo
