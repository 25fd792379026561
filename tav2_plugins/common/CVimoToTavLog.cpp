/*
 * Passes the library's log calls on to the host's log and translates the levels in both
 * directions. It filters nothing itself; the threshold it reports is the host's, asked for anew on
 * each call.
 */
#include "tav2_plugins/common/CVimoToTavLog.h"

namespace tav2::common {

namespace {

HostLogLevel toHostLevel(int level) {
    switch (level) {
    case vimo::ILog::kDebug:
        return HostLogLevel::Debug;
    case vimo::ILog::kInfo:
        return HostLogLevel::Info;
    case vimo::ILog::kWarning:
        return HostLogLevel::Warning;
    default:
        // Any level other than the three above reaches the host as an error.
        return HostLogLevel::Error;
    }
}

} // namespace

int CVimoToTavLog::getLevel() const {
    switch (m_hostLog->getLevel()) {
    case HostLogLevel::Debug:
        return kDebug;
    case HostLogLevel::Info:
        return kInfo;
    case HostLogLevel::Warning:
        return kWarning;
    default:
        return kError;
    }
}

void CVimoToTavLog::log(int level, const vimo::String& /*channel*/, const vimo::String& message, int /*detail1*/,
                        int /*detail2*/) {
    // The host's log receives only level and message; channel and details are dropped.
    m_hostLog->log(toHostLevel(level), message);
}

void CVimoToTavLog::logException(const vimo::String& /*channel*/, const vimo::CException* exception) {
    m_hostLog->logException(0, exception);
}

} // namespace tav2::common
