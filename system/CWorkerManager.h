#pragma once

#include "core/containers/TFrailArray.h"
#include "core/object/CObject.h"
#include "system/IWorker.h"

namespace vimo {

/// Runs its workers, newest first, and asks for the one interval that serves them all: the greatest common divisor of
/// theirs. It has no thread, no timer and no lock.
class CWorkerManager : public CObject, public virtual IWorkerManager {
public:
    CWorkerManager() = default;
    ~CWorkerManager() override;

    CWorkerManager(const CWorkerManager&) = delete;
    CWorkerManager& operator=(const CWorkerManager&) = delete;

    /// A worker may remove itself or others while it runs.
    void work() override;
    int getInterval() const override { return m_interval; }
    void addManager(IWorkerManager* manager) override;
    bool removeManager(IWorkerManager* manager) override;

    void addWorker(IWorker* worker) override;
    void addOwnedWorker(IWorker* worker) override;
    void removeWorker(IWorker* worker) override;
    void onWorkerIntervalChanged(IWorker* worker) override;

protected:
    /// Follows every change of the workers, and tells this manager's own managers even if the interval stays.
    virtual void recomputeInterval();

    const TFrailArray<IWorker>& getWorkers() const noexcept { return m_workers; }

private:
    TFrailArray<IWorker> m_workers;
    int m_interval = 0;
    TFrailArray<IWorkerManager> m_managers;
};

/// The greatest common divisor, except that it is 1 when either number is 0.
int gcd(int a, int b) noexcept;

} // namespace vimo
