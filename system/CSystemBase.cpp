#include "system/CSystemBase.h"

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

CSystemBase::CSystemBase()
    : m_pathes(getGlobalObject<IPathes>()), m_executableURI(readExecutableURI()),
      m_subSystems(make<CPartitionedBucket>()) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    openWindows();
    std::srand(timeGetTime());
}

// No lock: nobody else has a reference, and a process that ends may have killed a thread which held it.
CSystemBase::~CSystemBase() { // NOLINT(bugprone-exception-escape): lists that shrink allocate nothing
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

void CSystemBase::setMessageWindowEnabled(bool enabled) {
    const CScopedLock lock(m_lock);
    closeWindows();
    if (enabled)
        openWindows();
}

void CSystemBase::openWindows() {
    m_messageWindow = make<CMessageWindow>(nullptr);
    m_messageWindow->setMuted(true);
    m_timer = make<CWindowTimer>(m_messageWindow->getHandle(), getTickInterval());
    m_timer->addListener(this);
    updateMuting();
    m_timer->start();
}

void CSystemBase::closeWindows() noexcept { // NOLINT(bugprone-exception-escape): lists that shrink allocate nothing
    // A tick that is under way keeps the timer alive.
    if (m_timer)
        m_timer->removeListener(this);
    m_timer.reset();
    m_messageWindow.reset();
}

int CSystemBase::getTickInterval() const {
    const int interval = CWorkerManager::getInterval();
    return interval == 0 ? kDefaultTickMs : std::max(interval, kShortestTickMs);
}

// A host cannot know when a tick runs, so it may unload the module in the middle of one: from another thread, or from
// a message that the tick dispatches. No tick must run that has nobody to serve.
void CSystemBase::updateMuting() noexcept {
    if (m_timer)
        m_timer->setMuted(getWorkers().isEmpty() && m_actions.empty() && !m_idleCallbackListShared);
}

// Workers

int CSystemBase::getInterval() const {
    const CScopedLock lock(m_lock);
    return CWorkerManager::getInterval();
}

void CSystemBase::addManager(IWorkerManager* manager) {
    const CScopedLock lock(m_lock);
    CWorkerManager::addManager(manager);
}

bool CSystemBase::removeManager(IWorkerManager* manager) {
    const CScopedLock lock(m_lock);
    return CWorkerManager::removeManager(manager);
}

void CSystemBase::addWorker(IWorker* worker) {
    const CScopedLock lock(m_lock);
    CWorkerManager::addWorker(worker);
    updateMuting();
}

void CSystemBase::addOwnedWorker(IWorker* worker) {
    const CScopedLock lock(m_lock);
    CWorkerManager::addOwnedWorker(worker);
    updateMuting();
}

void CSystemBase::removeWorker(IWorker* worker) {
    const CScopedLock lock(m_lock);
    CWorkerManager::removeWorker(worker);
    updateMuting();
}

void CSystemBase::onWorkerIntervalChanged(IWorker* worker) {
    const CScopedLock lock(m_lock);
    CWorkerManager::onWorkerIntervalChanged(worker);
    if (const P<CWindowTimer> timer = m_timer)
        timer->setInterval(getTickInterval());
}

// The tick

void CSystemBase::onTimer(CWindowTimer*) {
    work();
}

void CSystemBase::work() {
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

bool CSystemBase::pumpDuringTick() {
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

void CSystemBase::postAction(IAction* action) {
    const CScopedLock lock(m_lock);
    m_actions.emplace_back(action);
    updateMuting();
}

bool CSystemBase::executeActions() {
    const bool any = !m_actions.empty();
    while (!m_actions.empty()) {
        const P<IAction> action = std::move(m_actions.front());
        m_actions.pop_front();
        const CScopedUnlock unlock(m_lock);
        action->execute();
    }
    return any;
}

SIdleCallback** CSystemBase::getIdleCallbackList() {
    const CScopedLock lock(m_lock);
    m_idleCallbackListShared = true;
    updateMuting();
    return &m_idleCallbacks;
}

void CSystemBase::callIdleCallbacks() const {
    for (const SIdleCallback* node = m_idleCallbacks; node; node = node->next)
        node->callback(node->callbackObject);
}

// The work loop

void CSystemBase::run() {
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

void CSystemBase::waitAndDispatchMessage() {
    pumpMessage(/*wait=*/true);
}

bool CSystemBase::dispatchPendingMessage() {
    const CScopedLock lock(m_lock);
    return pumpMessage(/*wait=*/false);
}

bool CSystemBase::pumpMessage(bool wait) {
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

bool CSystemBase::hasIdleWork() const {
    const CScopedLock lock(m_lock);
    return m_idleCallbacks || !m_workLoopListeners.isEmpty();
}

void CSystemBase::doIdleWork() {
    const CScopedLock lock(m_lock);
    callIdleCallbacks();
    m_workLoopListeners.forEach([](IWorkLoopListener* listener) { listener->onWorkLoop(); });
}

void CSystemBase::requestStop() {
    const CScopedLock lock(m_lock);
    m_stopRequested = true;
    if (m_messageWindow)
        m_messageWindow->postMessage(kStopMessage, 0, 0);
}

bool CSystemBase::isStopRequested() const {
    return m_stopRequested;
}

void CSystemBase::addWorkLoopListener(IWorkLoopListener* listener) {
    const CScopedLock lock(m_lock);
    m_workLoopListeners.addFrail(listener);
}

void CSystemBase::addOwnedWorkLoopListener(IWorkLoopListener* listener) {
    const CScopedLock lock(m_lock);
    m_workLoopListeners.add(listener);
}

bool CSystemBase::removeWorkLoopListener(IWorkLoopListener* listener) {
    const CScopedLock lock(m_lock);
    return m_workLoopListeners.remove(listener);
}

// Sub-systems and the user value

void CSystemBase::registerSubSystem(const String& type, IBase* object) {
    const CScopedLock lock(m_lock);
    m_subSystems->add(type, object);
}

bool CSystemBase::unregisterSubSystem(const String& type, IBase* object) {
    const CScopedLock lock(m_lock);
    return m_subSystems->remove(type, object);
}

P<IBase> CSystemBase::getSubSystem(const String& type) const {
    if (P<IBase> object = findSubSystem(type))
        return object;
    throw CNoSuchObjectError(localize(L"vimo.win32.CSystem.NoSuchSubSystem", L"No sub system of type %TYPE% was found.")
                                 .replace(L"%TYPE%", type));
}

P<IBase> CSystemBase::findSubSystem(const String& type) const {
    const CScopedLock lock(m_lock);
    const P<IEnum> objects = m_subSystems->getEnum(type);
    return objects->hasMore() ? objects->next() : nullptr;
}

P<IEnum> CSystemBase::getSubSystems(const String& type) const {
    const CScopedLock lock(m_lock);
    return m_subSystems->getEnum(type);
}

void CSystemBase::setUserValue(int value) {
    m_userValue = value;
}

int CSystemBase::getUserValue() const {
    return m_userValue;
}

// Native paths

String CSystemBase::toNativePath(const IURI* uri, bool otherAsText) const {
    return m_pathes->toNativePath(uri, otherAsText);
}

P<IURI> CSystemBase::fromNativePath(const String& path) const {
    return m_pathes->fromNativePath(path);
}

bool CSystemBase::isRelativePath(const String& path) const {
    return m_pathes->isRelative(path);
}

P<IURI> CSystemBase::fromNativeFolder(const String& path) const {
    return fromNativePath(path->endsWith(L"\\") || path->endsWith(L"/") ? path : path + L"\\");
}

} // namespace vimo::win32
