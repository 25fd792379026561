#pragma once

#include "core/object/CObject.h"
#include "core/win32/Handles.h"
#include "strings/String.h"
#include "system/IWin32Service.h"

#include <winsvc.h>

namespace vimo::win32 {

using ServiceHandle = TUniqueHandle<SC_HANDLE, CloseServiceHandle>;

/// A service of this machine, by its name. It holds no handle between two calls, and takes no lock.
class CService final : public CObject, public IWin32Service {
public:
    explicit CService(const String& serviceName) : m_name(serviceName) {}

    bool Start() override;
    bool Stop() override;
    ServiceState getState(bool wait, unsigned timeoutMs) override;
    TriState isStarted() override;
    TriState isStopped() override;
    std::uint32_t getLastError() const override { return m_lastError; }

private:
    /// Without a `service` it has failed.
    struct Connection {
        ServiceHandle manager;
        ServiceHandle service;
    };

    Connection connect(const wchar_t* operation, DWORD managerAccess, DWORD serviceAccess);
    Connection connectForControl();
    ServiceState GetRealServiceState(SC_HANDLE service, bool noWait, DWORD timeoutMs);
    bool awaitState(SC_HANDLE service, ServiceState goal, const wchar_t* successFormat, const wchar_t* timeoutFormat);

    /// Keeps the code and writes the line. Always false.
    template <class... Args>
    bool fail(DWORD error, const wchar_t* format, const Args&... args);

    const String m_name;
    DWORD m_lastError = ERROR_SUCCESS;
};

} // namespace vimo::win32
