#pragma once

#include "core/object/IBase.h"
#include "core/object/P.h"

namespace vimo {

/// A recursive lock. Take it with `CScopedLock`.
class IMutex : public virtual IBase {
public:
    virtual void lock() = 0;
    virtual void unlock() = 0;

    /// True when the lock was taken. Only a system-wide mutex waits; a process-local one answers at once.
    virtual bool tryLock(int milliseconds) = 0;
};

class IMutexFactory : public virtual IBase {
public:
    /// A mutex for the threads of this process.
    virtual P<IMutex> createMutex() = 0;

    /// A mutex shared with every process that uses the same name. Throws `CException` when Windows refuses it.
    virtual P<IMutex> createGlobalMutex(const String& name) = 0;
};

/// A new mutex factory.
P<IMutexFactory> createMutexFactory();

/// The module's mutex factory. It is no singleton of `CGlobalObjFactory`, which itself needs a mutex, and it stays
/// usable while the module unloads.
P<IMutexFactory> getMutexFactory();

/// A new process-local mutex.
P<IMutex> createMutex();

} // namespace vimo
