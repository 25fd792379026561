// A module with its own copy of the library, so that the tests can unload a system object for real.

#include "core/log/ILogManager.h"
#include "system/ISystem.h"
#include "tests/core/CRecordingLog.h"
#include "tests/system/WorkLoopSupport.h"

#include <atomic>

using namespace vimo;
using namespace vimo::test;

/// All that the plug-in does with the system.
extern "C" __declspec(dllexport) void askForProcessors(std::atomic<int>& count) {
    count = getGlobalObject<ISystem>()->getProcessorCount();
}

extern "C" __declspec(dllexport) void countTicks(std::atomic<int>& count) {
    getGlobalObject<ISystem>()->addOwnedWorker(make<CCallback>([&count] { ++count; }).get());
}

/// Starts a timer that nobody ever releases.
extern "C" __declspec(dllexport) void leakTimer(std::atomic<int>& count) {
    win32::CWindowTimer* timer = make<win32::CWindowTimer>(nullptr, 10).detach();
    win32::CWindowTimer::ITimerListener* listener = make<CCallback>([&count] { ++count; }).detach();
    timer->addListener(listener);
    timer->start();
}

extern "C" __declspec(dllexport) void countLoggedFailures(std::atomic<int>& count) {
    getGlobalObject<ILogManager>()->addLog(String::empty(),
                                           make<CRecordingLog>([&count](const std::string&) { ++count; }).get());
    getGlobalObject<ISystem>()->postAction(make<CCallback>([] { throw CError(); }).get());
}
