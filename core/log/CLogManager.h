#pragma once

#include "core/containers/TSimpleHashTable.h"
#include "core/log/ILogManager.h"
#include "core/threading/CMutex.h"
#include "strings/String.h"

#include <vector>

namespace vimo {

/// Sinks are called newest first, except that the first sink of a named channel stays first.
class CLogManager final : public CObject, public ILogManager {
public:
    void setChannelOption(const String& channel, int option) override;
    void setLevel(int level) override;
    int getLevel() const override;
    void log(int level, const String& channel, const String& message, int detail1, int detail2) override;
    void logException(const String& channel, const CException* exception) override;

    void addLog(const String& channel, ILog* sink) override;
    void removeLog(const String& channel, ILog* sink) override;

private:
    using LogList = std::vector<P<ILog>>;

    /// A copy, since a sink may add and remove sinks while it is called.
    LogList getSinks(const String& channel) const;

    CMutex m_mutex;
    TSimpleHashTable<String, LogList> m_channels;
    LogList m_allChannels;
    int m_threshold = kInfo;
};

} // namespace vimo
