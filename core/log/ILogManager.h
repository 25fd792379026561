#pragma once

#include "core/log/ILog.h"
#include "core/object/GlobalObject.h"

namespace vimo {

/// The log that hands each message on: first to the sinks of its channel, then to those of all channels. Its level
/// starts at `kInfo`.
///
/// Any thread may use it. Sinks are called one at a time, under its lock: a sink may log, and add or remove sinks, but
/// must not wait for another thread that does.
class ILogManager : public ILog {
public:
    /// An empty channel name means all channels. The manager holds a reference for each addition of a sink.
    virtual void addLog(const String& channel, ILog* sink) = 0;

    /// Undoes one addition, if there was one.
    virtual void removeLog(const String& channel, ILog* sink) = 0;
};

template <>
P<ILogManager>* createGlobalObject<ILogManager>(P<ILogManager>* empty);

/// Logs, as an error, the exception that is being handled. For a `catch (...)` at a place that nothing may unwind
/// through; a failure of the log itself is swallowed.
void logCurrentException(const wchar_t* channel) noexcept;

} // namespace vimo
