#pragma once

#include "core/object/IBase.h"
#include "core/object/P.h"

namespace vimo {
class CException;
}

// The host implements these interfaces. A `reserved` operation stands for one that the framework has and the plug-in
// never calls; it is there to give the operations behind it their slots.

namespace tav2::common {

/// The levels of the host's log. Unlike the library's, they count down in importance.
enum class HostLogLevel : int { Error = 0, Warning = 1, Info = 2, Debug = 3 };

/// The host's log. It is called from the encoder's threads too, so it must be safe for several threads.
class IHostLog : public virtual vimo::IBase {
public:
    virtual void reserved0() {}

    /// The least important level that the host wants to see.
    virtual HostLogLevel getLevel() const = 0;

    virtual void reserved2() {}

    virtual void log(HostLogLevel level, const vimo::String& message) = 0;
    virtual void logException(int reserved, const vimo::CException* exception) = 0;
};

/// The host, as `tav2_pluginCreate` receives it.
class IHost : public virtual vimo::IBase {
public:
    virtual void reserved0() {}
    virtual void reserved1() {}
    virtual void reserved2() {}
    virtual void reserved3() {}
    virtual void reserved4() {}
    virtual void reserved5() {}
    virtual void reserved6() {}

    /// The current log; null when there is none. The encoder's threads call this too.
    virtual vimo::P<IHostLog> getLog() = 0;
};

} // namespace tav2::common
