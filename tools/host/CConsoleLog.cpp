#include "tools/host/CConsoleLog.h"

#include "core/errors/CException.h"
#include "strings/WideText.h"
#include "tav2_plugins/common/CTAVError.h"

namespace tav2::host {

using common::HostLogLevel;

void CConsoleLog::open(common::IFormat& format) {
    holdBackError(true);
    try {
        format.open();
    } catch (const common::CTAVError&) {
        if (const vimo::String reason = holdBackError(false); !reason->isNull())
            throw common::CTAVError(vimo::String(L"the encoder refuses these settings: ") + reason);
        throw;
    } catch (...) {
        holdBackError(false);
        throw;
    }
    if (const vimo::String error = holdBackError(false); !error->isNull())
        log(HostLogLevel::Error, error);
}

HostLogLevel CConsoleLog::getLevel() const {
    return m_verbose ? HostLogLevel::Debug : HostLogLevel::Error;
}

void CConsoleLog::log(HostLogLevel level, const vimo::String& message) {
    if (level > getLevel())
        return;
    // A copy of our own: a string of the plug-in's must not outlive its module.
    const vimo::String line = vimo::fromWide(vimo::WideText(message.trim('\n')).view());

    const vimo::CScopedLock lock(m_mutex);
    if (level == HostLogLevel::Error && m_holdsBackError && m_heldError->isNull())
        m_heldError = line;
    else
        m_console.writeLine((level == HostLogLevel::Error ? "x264 error: " : "x264: ") + line);
}

void CConsoleLog::logException(int /*reserved*/, const vimo::CException* exception) {
    log(HostLogLevel::Error, exception->getMessage());
}

vimo::String CConsoleLog::holdBackError(bool hold) {
    const vimo::CScopedLock lock(m_mutex);
    m_holdsBackError = hold;
    return std::exchange(m_heldError, {});
}

} // namespace tav2::host
