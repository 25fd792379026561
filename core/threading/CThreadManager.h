#pragma once

#include "core/object/CObject.h"
#include "core/threading/IThread.h"

#include <atomic>

namespace vimo::win32 {

class CThreadManager final : public CObject, public IThreadManager {
public:
    P<IThread> createThread(const ThreadCallback& callback) override;
    void yield(bool pause) override;
    void sleep(int milliseconds) override;
    std::uint64_t getCurrentThreadId() const override;
    bool isMainThread() const override;

private:
    /// 0 until it has been found.
    mutable std::atomic<std::uint32_t> m_mainThreadId = 0;
};

} // namespace vimo::win32
