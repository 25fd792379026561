#include "core/log/CLogManager.h"

#include "core/containers/Registrations.h"
#include "core/errors/CException.h"

namespace vimo {

void CLogManager::setChannelOption(const String& channel, int option) {
    const CScopedLock lock(m_mutex);
    for (const P<ILog>& sink : getSinks(channel))
        sink->setChannelOption(channel, option);
}

void CLogManager::setLevel(int level) {
    const CScopedLock lock(m_mutex);
    m_threshold = level;
}

int CLogManager::getLevel() const {
    const CScopedLock lock(m_mutex);
    return m_threshold;
}

void CLogManager::log(int level, const String& channel, const String& message, int detail1, int detail2) {
    const CScopedLock lock(m_mutex);
    if (level < m_threshold)
        return;
    for (const P<ILog>& sink : getSinks(channel))
        sink->log(level, channel, message, detail1, detail2);
}

void CLogManager::logException(const String& channel, const CException* exception) {
    logLevel3(channel, exception->getMessage());
}

void CLogManager::addLog(const String& channel, ILog* sink) {
    const CScopedLock lock(m_mutex);
    if (channel->isEmpty())
        m_allChannels.insert(m_allChannels.begin(), sink);
    else if (auto* node = m_channels.find(channel))
        node->value.insert(node->value.begin() + 1, sink);
    else
        m_channels.set(channel, {sink});
}

void CLogManager::removeLog(const String& channel, ILog* sink) {
    P<ILog> removed;
    const CScopedLock lock(m_mutex);
    if (channel->isEmpty()) {
        removed = takeRegistration(m_allChannels, sink);
    } else if (auto* node = m_channels.find(channel)) {
        removed = takeRegistration(node->value, sink);
        if (node->value.empty())
            m_channels.remove(channel);
    }
}

CLogManager::LogList CLogManager::getSinks(const String& channel) const {
    const auto* node = m_channels.find(channel);
    LogList sinks = node ? node->value : LogList();
    sinks.insert(sinks.end(), m_allChannels.begin(), m_allChannels.end());
    return sinks;
}

} // namespace vimo
