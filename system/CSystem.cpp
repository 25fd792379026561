#include "system/CSystem.h"

#include "core/errors/CException.h"
#include "core/errors/IStringLocalizer.h"
#include "core/log/ILogManager.h"
#include "data/CPartitionedBucket.h"
#include "system/CMessagePump.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vimo::win32 {

namespace {

/// Nobody handles it: it only makes a waiting loop look at the stop flag.
constexpr UINT kStopMessage = 0x54D;

constexpr int kDefaultTickMs = 100;
constexpr int kShortestTickMs = 20;

} // namespace

CSystem::CSystem()
    : m_pathes(getGlobalObject<IPathes>()), m_fileSystem(makeFileSystem()), m_executableURI(readExecutableURI()),
      m_subSystems(make<CPartitionedBucket>()) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    openWindows();
    std::srand(timeGetTime());
}

// No lock: nobody else has a reference, and a process that ends may have killed a thread which held it.
CSystem::~CSystem() { // NOLINT(bugprone-exception-escape): lists that shrink allocate nothing
    closeWindows();
    try {
        getWorkers().forEachReversed([this](IWorker* worker) { CWorkerManager::removeWorker(worker); });
    } catch (...) {
        logCurrentException(L"vimo.win32.CSystem");
    }
    m_workLoopListeners.clear();
    while (m_idleCallbacks)
        delete std::exchange(m_idleCallbacks, m_idleCallbacks->next);
}

// Windows and timer

void CSystem::setMessageWindowEnabled(bool enabled) {
    const CScopedLock lock(m_lock);
    closeWindows();
    if (enabled)
        openWindows();
}

void CSystem::openWindows() {
    m_messageWindow = make<CMessageWindow>(nullptr);
    m_messageWindow->setMuted(true);
    m_timer = make<CWindowTimer>(m_messageWindow->getHandle(), getTickInterval());
    m_timer->addListener(this);
    updateMuting();
    m_timer->start();
}

void CSystem::closeWindows() noexcept { // NOLINT(bugprone-exception-escape): lists that shrink allocate nothing
    // A tick that is under way keeps the timer alive.
    if (m_timer)
        m_timer->removeListener(this);
    m_timer.reset();
    m_messageWindow.reset();
}

int CSystem::getTickInterval() const {
    const int interval = CWorkerManager::getInterval();
    return interval == 0 ? kDefaultTickMs : std::max(interval, kShortestTickMs);
}

// A host cannot know when a tick runs, so it may unload the module in the middle of one: from another thread, or from
// a message that the tick dispatches. No tick must run that has nobody to serve.
void CSystem::updateMuting() noexcept {
    if (m_timer)
        m_timer->setMuted(getWorkers().isEmpty() && m_actions.empty() && !m_idleCallbackListShared);
}

// Workers

int CSystem::getInterval() const {
    const CScopedLock lock(m_lock);
    return CWorkerManager::getInterval();
}

void CSystem::addManager(IWorkerManager* manager) {
    const CScopedLock lock(m_lock);
    CWorkerManager::addManager(manager);
}

bool CSystem::removeManager(IWorkerManager* manager) {
    const CScopedLock lock(m_lock);
    return CWorkerManager::removeManager(manager);
}

void CSystem::addWorker(IWorker* worker) {
    const CScopedLock lock(m_lock);
    CWorkerManager::addWorker(worker);
    updateMuting();
}

void CSystem::addOwnedWorker(IWorker* worker) {
    const CScopedLock lock(m_lock);
    CWorkerManager::addOwnedWorker(worker);
    updateMuting();
}

void CSystem::removeWorker(IWorker* worker) {
    const CScopedLock lock(m_lock);
    CWorkerManager::removeWorker(worker);
    updateMuting();
}

void CSystem::onWorkerIntervalChanged(IWorker* worker) {
    const CScopedLock lock(m_lock);
    CWorkerManager::onWorkerIntervalChanged(worker);
    if (const P<CWindowTimer> timer = m_timer)
        timer->setInterval(getTickInterval());
}

// The tick

void CSystem::onTimer(CWindowTimer*) {
    work();
}

void CSystem::work() {
    const CScopedLock lock(m_lock);
    getWorkers().forEachReversed([this](IWorker* worker) {
        const CScopedUnlock unlock(m_lock);
        worker->work();
    });
    const bool dispatched = pumpDuringTick();
    if (executeActions() || dispatched)
        callIdleCallbacks();
    updateMuting();
}

bool CSystem::pumpDuringTick() {
    const HWND timerWindow = m_timer ? m_timer->getHandle() : nullptr;
    const bool insideOwnLoop = CMessagePump::isDispatchingTo(timerWindow);
    const CScopedUnlock unlock(m_lock);

    CMessagePump pump;
    bool dispatched = false;
    for (MSG message; pump.peek(message); pump.throwCarried()) {
        // Workers that take longer than the interval would otherwise nest tick in tick until the stack is used up.
        if (message.message == WM_TIMER && timerWindow && message.hwnd == timerWindow)
            continue;
        dispatched = true;
        if (message.message == WM_QUIT) {
            requestStop();
            // Somebody else's loop knows nothing of the stop flag, and would never end.
            if (!insideOwnLoop) {
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
        }
        pump.dispatch(message);
    }
    pump.throwCarried();
    return dispatched;
}

void CSystem::postAction(IAction* action) {
    const CScopedLock lock(m_lock);
    m_actions.emplace_back(action);
    updateMuting();
}

bool CSystem::executeActions() {
    const bool any = !m_actions.empty();
    while (!m_actions.empty()) {
        const P<IAction> action = std::move(m_actions.front());
        m_actions.pop_front();
        const CScopedUnlock unlock(m_lock);
        action->execute();
    }
    return any;
}

SIdleCallback** CSystem::getIdleCallbackList() {
    const CScopedLock lock(m_lock);
    m_idleCallbackListShared = true;
    updateMuting();
    return &m_idleCallbacks;
}

void CSystem::callIdleCallbacks() const {
    for (const SIdleCallback* node = m_idleCallbacks; node; node = node->next)
        node->callback(node->callbackObject);
}

// The work loop

void CSystem::run() {
    while (!m_stopRequested) {
        if (hasIdleWork()) {
            if (pumpMessage(/*wait=*/false))
                continue;
            doIdleWork();
        }
        // Without the message window, a stop that the idle work has asked for would not end the wait.
        if (!m_stopRequested)
            pumpMessage(/*wait=*/true);
    }
}

void CSystem::waitAndDispatchMessage() {
    pumpMessage(/*wait=*/true);
}

bool CSystem::dispatchPendingMessage() {
    const CScopedLock lock(m_lock);
    return pumpMessage(/*wait=*/false);
}

bool CSystem::pumpMessage(bool wait) {
    CMessagePump pump;
    MSG message;
    const bool found = wait ? pump.wait(message) : pump.peek(message);
    if (found) {
        if (message.message == WM_QUIT)
            requestStop();
        pump.dispatch(message);
    }
    pump.throwCarried();
    return found;
}

bool CSystem::hasIdleWork() const {
    const CScopedLock lock(m_lock);
    return m_idleCallbacks || !m_workLoopListeners.isEmpty();
}

void CSystem::doIdleWork() {
    const CScopedLock lock(m_lock);
    callIdleCallbacks();
    m_workLoopListeners.forEach([](IWorkLoopListener* listener) { listener->onWorkLoop(); });
}

void CSystem::requestStop() {
    const CScopedLock lock(m_lock);
    m_stopRequested = true;
    if (m_messageWindow)
        m_messageWindow->postMessage(kStopMessage, 0, 0);
}

bool CSystem::isStopRequested() const {
    return m_stopRequested;
}

void CSystem::addWorkLoopListener(IWorkLoopListener* listener) {
    const CScopedLock lock(m_lock);
    m_workLoopListeners.addFrail(listener);
}

void CSystem::addOwnedWorkLoopListener(IWorkLoopListener* listener) {
    const CScopedLock lock(m_lock);
    m_workLoopListeners.add(listener);
}

bool CSystem::removeWorkLoopListener(IWorkLoopListener* listener) {
    const CScopedLock lock(m_lock);
    return m_workLoopListeners.remove(listener);
}

// Sub-systems and the user value

void CSystem::registerSubSystem(const String& type, IBase* object) {
    const CScopedLock lock(m_lock);
    m_subSystems->add(type, object);
}

bool CSystem::unregisterSubSystem(const String& type, IBase* object) {
    const CScopedLock lock(m_lock);
    return m_subSystems->remove(type, object);
}

P<IBase> CSystem::getSubSystem(const String& type) const {
    if (P<IBase> object = findSubSystem(type))
        return object;
    throw CNoSuchObjectError(localize(L"vimo.win32.CSystem.NoSuchSubSystem", L"No sub system of type %TYPE% was found.")
                                 .replace(L"%TYPE%", type));
}

P<IBase> CSystem::findSubSystem(const String& type) const {
    const CScopedLock lock(m_lock);
    const P<IEnum> objects = m_subSystems->getEnum(type);
    return objects->hasMore() ? objects->next() : nullptr;
}

P<IEnum> CSystem::getSubSystems(const String& type) const {
    const CScopedLock lock(m_lock);
    return m_subSystems->getEnum(type);
}

void CSystem::setUserValue(int value) {
    m_userValue = value;
}

int CSystem::getUserValue() const {
    return m_userValue;
}

// Native paths

String CSystem::toNativePath(const IURI* uri, bool otherAsText) const {
    return m_pathes->toNativePath(uri, otherAsText);
}

P<IURI> CSystem::fromNativePath(const String& path) const {
    return m_pathes->fromNativePath(path);
}

bool CSystem::isRelativePath(const String& path) const {
    return m_pathes->isRelative(path);
}

P<IURI> CSystem::fromNativeFolder(const String& path) const {
    return fromNativePath(path->endsWith(L"\\") || path->endsWith(L"/") ? path : path + L"\\");
}

} // namespace vimo::win32
