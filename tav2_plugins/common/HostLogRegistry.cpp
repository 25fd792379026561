/*
 * Pairs each registered host log with one bridge, held in a mutex-guarded list and attached to the
 * global log manager until unregistering empties the list.
 */
#include "tav2_plugins/common/HostLogRegistry.h"

#include "core/log/ILogManager.h"
#include "core/threading/CMutex.h"
#include "strings/String.h"
#include "tav2_plugins/common/CVimoToTavLog.h"

#include <algorithm>
#include <vector>

namespace tav2::common {

namespace {

const vimo::CMutex registryMutex;
std::vector<vimo::P<CVimoToTavLog>> bridges;

vimo::String allChannels() {
    return {};
}

} // namespace

bool registerHostLog(IHostLog* log) {
    const vimo::CScopedLock lock(registryMutex);
    // Logs are compared by address, so a second call with the same pointer adds nothing.
    if (!log || std::ranges::any_of(bridges, [log](const auto& bridge) { return bridge->wraps(log); }))
        return false;
    bridges.push_back(vimo::make<CVimoToTavLog>(log));
    vimo::getGlobalObject<vimo::ILogManager>()->addLog(allChannels(), bridges.back().get());
    return true;
}

void unregisterHostLogs() {
    const vimo::CScopedLock lock(registryMutex);
    // The list is emptied before the first removal; the exchanged vector keeps the bridges alive
    // until the loop ends.
    for (const auto& bridge : std::exchange(bridges, {}))
        vimo::getGlobalObject<vimo::ILogManager>()->removeLog(allChannels(), bridge.get());
}

} // namespace tav2::common
