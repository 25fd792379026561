#pragma once

#include "tav2_plugins/common/IHost.h"

namespace tav2::common {

/// Sends the library's log output, of all channels, to a host's log. False when the log is null or gets it already.
/// Any thread may call this and `unregisterHostLogs`.
bool registerHostLog(IHostLog* log);

/// Disconnects and releases every registered log.
void unregisterHostLogs();

} // namespace tav2::common
