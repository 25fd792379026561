// A service that does nothing but start and stop.

#include "core/win32/Windows.h"

#include <winsvc.h>

namespace {

SERVICE_STATUS_HANDLE statusHandle = nullptr;

void report(DWORD state) {
    SERVICE_STATUS status{SERVICE_WIN32_OWN_PROCESS, state, SERVICE_ACCEPT_STOP, 0, 0, 0, 0};
    SetServiceStatus(statusHandle, &status);
}

void WINAPI onControl(DWORD control) {
    if (control == SERVICE_CONTROL_STOP)
        report(SERVICE_STOPPED);
}

void WINAPI runService(DWORD, wchar_t** arguments) {
    // The first argument is the service's name. The handle must be set before the first report,
    // which uses it.
    statusHandle = RegisterServiceCtrlHandlerW(arguments[0], onControl);
    report(SERVICE_RUNNING);
}

} // namespace

int main() {
    wchar_t anyName[] = L"";
    // The empty entry ends the table. The call returns once the service has stopped, or at once if
    // no service manager started the program.
    const SERVICE_TABLE_ENTRYW services[] = {{anyName, runService}, {}};
    return StartServiceCtrlDispatcherW(services) ? 0 : 1;
}
