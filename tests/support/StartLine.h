#pragma once

#include <condition_variable>
#include <mutex>

namespace vimo::test {

/// Holds threads until a given number of them have arrived, then lets them all go: a latch for tests that race.
///
/// It stands in for `std::latch`. On Windows this toolchain's `std::latch`, `std::barrier`, semaphores and
/// `std::atomic::wait` sleep on a shared condition variable after a check that is not under its lock, so a wake-up
/// that falls between the two is lost and the waiter sleeps for ever. A condition variable whose predicate is read
/// under its own mutex has no such gap.
class StartLine {
public:
    explicit StartLine(int threads) : m_missing(threads) {}

    StartLine(const StartLine&) = delete;
    StartLine& operator=(const StartLine&) = delete;

    /// Counts the calling thread in, and waits until the last one has arrived.
    void arriveAndWait() {
        std::unique_lock lock(m_mutex);
        if (--m_missing <= 0) {
            lock.unlock();
            m_allThere.notify_all();
            return;
        }
        m_allThere.wait(lock, [this] { return m_missing <= 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_allThere;
    int m_missing;
};

} // namespace vimo::test
