#pragma once

// Owners of what COM and the shell hand out.
//
// The library never initialises COM: the apartment of a thread is the host's to choose, and the objects that are held
// here must not outlive it.

#include "core/win32/Handles.h"

#include <objbase.h>

namespace vimo::win32 {

/// Memory from the task allocator, which is also the shell's: item-ID lists and texts.
template <class T>
using TaskMemory = TUniqueHandle<T*, CoTaskMemFree>;

inline void releaseInterface(IUnknown* object) noexcept {
    object->Release();
}

/// Owns one reference to a COM interface; the constructor takes over the caller's.
template <class Interface>
class TComPtr : public TUniqueHandle<Interface*, releaseInterface> {
public:
    using TUniqueHandle<Interface*, releaseInterface>::TUniqueHandle;

    Interface* operator->() const noexcept { return this->get(); }

    /// `put` for a function that is told the interface by its id.
    [[nodiscard]] void** putVoid() noexcept { return reinterpret_cast<void**>(this->put()); }
};

} // namespace vimo::win32
