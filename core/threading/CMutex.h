#pragma once

#include "core/threading/IMutex.h"

namespace vimo {

/// A process-local, recursive mutex as a member of the object that it guards.
class CMutex {
public:
    CMutex() : m_mutex(createMutex()) {}
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    P<IMutex> get() const noexcept { return m_mutex; }

private:
    const P<IMutex> m_mutex;
};

/// Holds a mutex for a scope. It keeps the mutex alive, so the mutex's owner may die within the scope.
class [[nodiscard]] CScopedLock {
public:
    explicit CScopedLock(P<IMutex> mutex) : m_mutex(std::move(mutex)) { m_mutex->lock(); }
    explicit CScopedLock(const CMutex& mutex) : CScopedLock(mutex.get()) {}
    ~CScopedLock() { m_mutex->unlock(); }

    CScopedLock(const CScopedLock&) = delete;
    CScopedLock& operator=(const CScopedLock&) = delete;

private:
    const P<IMutex> m_mutex;
};

/// Gives up one hold on a locked mutex for a scope.
class [[nodiscard]] CScopedUnlock {
public:
    explicit CScopedUnlock(P<IMutex> mutex) : m_mutex(std::move(mutex)) { m_mutex->unlock(); }
    explicit CScopedUnlock(const CMutex& mutex) : CScopedUnlock(mutex.get()) {}
    ~CScopedUnlock() { m_mutex->lock(); }

    CScopedUnlock(const CScopedUnlock&) = delete;
    CScopedUnlock& operator=(const CScopedUnlock&) = delete;

private:
    const P<IMutex> m_mutex;
};

} // namespace vimo
