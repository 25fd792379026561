#pragma once

#include "core/object/CObject.h"
#include "tav2_plugins/common/IFormat.h"
#include "tav2_plugins/common/IHost.h"
#include "tools/host/CConsole.h"

namespace tav2::host {

/// The host's log, on a console that must outlive it: the errors, or with `verbose` every line.
class CConsoleLog final : public vimo::CObject, public common::IHostLog {
public:
    CConsoleLog(CConsole& console, bool verbose) : m_console(console), m_verbose(verbose) {}

    /// Opens the format. When the encoder refuses, the reason that it logs becomes the message of the error, so that
    /// the user reads one line.
    void open(common::IFormat& format);

    common::HostLogLevel getLevel() const override;
    void log(common::HostLogLevel level, const vimo::String& message) override;
    void logException(int reserved, const vimo::CException* exception) override;

private:
    /// Starts or stops keeping the first error to itself, and returns the one it kept.
    vimo::String holdBackError(bool hold);

    CConsole& m_console;
    const bool m_verbose;
    const vimo::CMutex m_mutex;
    bool m_holdsBackError = false;
    vimo::String m_heldError;
};

} // namespace tav2::host
