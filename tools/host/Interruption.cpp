#include "tools/host/Interruption.h"

#include "core/win32/Windows.h"

#include <atomic>
#include <cstdlib>

namespace tav2::host {

namespace {

constinit std::atomic<bool> interrupted = false;

// Never left to the default handler, which under Wine ends the program with the exit code 0.
BOOL WINAPI onConsoleEvent(DWORD /*event*/) {
    if (interrupted.exchange(true))
        TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    return TRUE;
}

} // namespace

void catchInterruptions() {
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

bool isInterrupted() {
    return interrupted;
}

} // namespace tav2::host
