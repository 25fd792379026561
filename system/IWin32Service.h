#pragma once

#include "core/object/IBase.h"

#include <cstdint>

namespace vimo::win32 {

/// The states of Windows, with its numbers.
enum class ServiceState : int {
    Unknown = 0,
    Stopped = 1,
    StartPending = 2,
    StopPending = 3,
    Running = 4,
    ContinuePending = 5,
    PausePending = 6,
    Paused = 7,
};

enum class TriState : int { Unknown = 0, Yes = 1, No = 2 };

/// Controls one Windows service. A failure is not thrown: it shows in the result, in `getLastError` and in the
/// debugger's output. Each wait for the service blocks for up to 30 seconds and one more pause of at most 10.
class IWin32Service : public virtual IBase {
public:
    /// Whether the service runs afterwards. A paused one is stopped first.
    virtual bool Start() = 0;

    /// Whether the service is stopped afterwards. Those that depend on it are stopped first.
    virtual bool Stop() = 0;

    /// With `wait`, a pending state is given only once the time, at least a second, is up.
    virtual ServiceState getState(bool wait, unsigned timeoutMs) = 0;

    /// Every state but `Stopped` counts as started.
    virtual TriState isStarted() = 0;
    virtual TriState isStopped() = 0;

    /// The Windows error code of the latest failure; a success does not clear it.
    virtual std::uint32_t getLastError() const = 0;
};

} // namespace vimo::win32
