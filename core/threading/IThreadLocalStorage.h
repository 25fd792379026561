#pragma once

#include "core/object/GlobalObject.h"

namespace vimo {

/// One pointer for each thread, null at first.
class ISimpleThreadLocalStorage : public virtual IBase {
public:
    virtual void setValue(void* value) = 0;
    virtual void* getValue() const = 0;
};

class ISimpleThreadLocalStorageFactory : public virtual IBase {
public:
    /// Throws `CError` when the operating system has no slot left.
    virtual P<ISimpleThreadLocalStorage> createStorage() = 0;
};

template <>
P<ISimpleThreadLocalStorageFactory>*
createGlobalObject<ISimpleThreadLocalStorageFactory>(P<ISimpleThreadLocalStorageFactory>* empty);

/// One integer and one object for each thread, 0 and null at first. Reading takes no lock.
class IThreadLocalStorage : public virtual IBase {
public:
    virtual void setInt(int value) = 0;
    virtual int getInt() const = 0;

    /// Holds a reference until the object is replaced, the storage dies or, on a thread of this library, the thread
    /// ends.
    virtual void setObject(IBase* object) = 0;

    /// Adds no reference.
    virtual IBase* getObject() const = 0;
};

} // namespace vimo
