#pragma once

#include <utility>

namespace vimo {

/// A pointer that holds a reference only when it was asked to. An object that is pointed at without one must be
/// taken out before it dies.
template <class T>
class PFrail {
public:
    constexpr PFrail() noexcept = default;

    PFrail(T* object, bool holdsReference) noexcept : m_object(object), m_holdsReference(holdsReference) {
        if (m_object && m_holdsReference)
            m_object->addRef();
    }

    PFrail(const PFrail& other) noexcept : PFrail(other.m_object, other.m_holdsReference) {}
    PFrail(PFrail&& other) noexcept { swap(*this, other); }

    ~PFrail() {
        if (m_object && m_holdsReference)
            m_object->release();
    }

    PFrail& operator=(PFrail other) noexcept {
        swap(*this, other);
        return *this;
    }

    void reset() noexcept { *this = PFrail(); }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    bool holdsReference() const noexcept { return m_holdsReference; }

    friend void swap(PFrail& a, PFrail& b) noexcept {
        std::swap(a.m_object, b.m_object);
        std::swap(a.m_holdsReference, b.m_holdsReference);
    }

private:
    T* m_object = nullptr;
    bool m_holdsReference = true;
};

} // namespace vimo
