#pragma once

#include "core/log/ILog.h"
#include "core/object/CObject.h"
#include "tav2_plugins/common/IHost.h"

namespace tav2::common {

/// A sink of the library's log that writes to a host's log, which knows no channels and sets its own level.
/// A level that the other side does not know counts as an error.
class CVimoToTavLog final : public vimo::CObject, public vimo::ILog {
public:
    explicit CVimoToTavLog(IHostLog* hostLog) : m_hostLog(hostLog) {}

    bool wraps(const IHostLog* hostLog) const noexcept { return m_hostLog == hostLog; }

    void setChannelOption(const vimo::String& /*channel*/, int /*option*/) override {}
    void setLevel(int /*level*/) override {}
    int getLevel() const override;
    void log(int level, const vimo::String& channel, const vimo::String& message, int detail1, int detail2) override;
    void logException(const vimo::String& channel, const vimo::CException* exception) override;

private:
    const vimo::P<IHostLog> m_hostLog;
};

} // namespace tav2::common
