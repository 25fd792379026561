#include "system/CWorkerManager.h"

#include "core/log/ILogManager.h"

#include <algorithm>
#include <utility>

namespace vimo {

CWorkerManager::~CWorkerManager() {
    m_workers.forEachReversed([this](IWorker* worker) {
        try {
            worker->removeManager(this);
        } catch (...) {
            logCurrentException(L"vimo.CWorkerManager");
        }
    });
}

void CWorkerManager::work() {
    m_workers.forEachReversed([](IWorker* worker) { worker->work(); });
}

void CWorkerManager::addManager(IWorkerManager* manager) {
    m_managers.addFrail(manager);
}

bool CWorkerManager::removeManager(IWorkerManager* manager) {
    return m_managers.remove(manager);
}

void CWorkerManager::addWorker(IWorker* worker) {
    m_workers.addFrail(worker);
    recomputeInterval();
    worker->addManager(this);
}

void CWorkerManager::addOwnedWorker(IWorker* worker) {
    m_workers.add(worker);
    recomputeInterval();
    worker->addManager(this);
}

void CWorkerManager::removeWorker(IWorker* worker) {
    worker->removeManager(this);
    m_workers.remove(worker);
    recomputeInterval();
}

void CWorkerManager::onWorkerIntervalChanged(IWorker*) {
    recomputeInterval();
}

void CWorkerManager::recomputeInterval() {
    m_interval = 0;
    for (int index = 0; index < m_workers.getCount() && m_interval != 1; ++index) {
        if (const int wish = P<IWorker>(m_workers.get(index))->getInterval(); wish != 0)
            m_interval = std::max(m_interval == 0 ? wish : gcd(wish, m_interval), 1);
    }
    m_managers.forEachReversed([this](IWorkerManager* manager) { manager->onWorkerIntervalChanged(this); });
}

int gcd(int a, int b) noexcept {
    if (a == 0 || b == 0)
        return 1;
    // -1 divides everything, and the least int modulo -1 would trap.
    while (b != -1 && a % b != 0)
        a = std::exchange(b, a % b);
    return b;
}

} // namespace vimo
