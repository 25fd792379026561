#pragma once

#include "core/object/IBase.h"
#include "core/object/P.h"

namespace vimo {

/// Throws the `CCastError` for an object that does not offer `target`.
[[noreturn]] void throwCastError(const IBase* object, const std::type_info& target);

/// The `T` interface of an object; null when the object is null, does not offer it or refuses the cast. No reference
/// is added. With `useOuter`, an aggregated object answers with its outer object.
template <class T>
const T* tryCast(const IBase* object, bool useOuter = true) {
    IBase* outer = nullptr;
    const DelegateNode* delegates = nullptr;
    if (!object || !object->getCastInfo(typeid(T), outer, delegates))
        return nullptr;
    if (outer && useOuter)
        return tryCast<T>(static_cast<const IBase*>(outer), true);
    if (const T* result = dynamic_cast<const T*>(object))
        return result;
    for (const DelegateNode* node = delegates; node; node = node->next) {
        if (const T* result = tryCast<T>(static_cast<const IBase*>(node->object), false))
            return result;
    }
    return nullptr;
}

template <class T>
T* tryCast(IBase* object, bool useOuter = true) {
    return const_cast<T*>(tryCast<T>(static_cast<const IBase*>(object), useOuter));
}

/// The result is valid for as long as the object lives.
template <class T, class U>
auto* tryCast(const P<U>& object, bool useOuter = true) {
    return tryCast<T>(object.get(), useOuter);
}

/// Refused: a temporary's reference, perhaps the object's last, goes at the end of the statement, and the result
/// would point into a dead object. Keep the pointer in a named `P` first. The const form catches both kinds of
/// temporary, a `const P` that a function returns as well.
template <class T, class U>
void tryCast(const P<U>&& object, bool useOuter = true) = delete;

/// Like `tryCast`, but an object that does not offer `T` raises `CCastError`. Null gives null.
template <class T>
const T* cast(const IBase* object) {
    const T* result = tryCast<T>(object);
    if (object && !result)
        throwCastError(object, typeid(T));
    return result;
}

template <class T>
T* cast(IBase* object) {
    return const_cast<T*>(cast<T>(static_cast<const IBase*>(object)));
}

template <class T, class U>
auto* cast(const P<U>& object) {
    return cast<T>(object.get());
}

/// Refused, as `tryCast` of a temporary is.
template <class T, class U>
void cast(const P<U>&& object) = delete;

} // namespace vimo
