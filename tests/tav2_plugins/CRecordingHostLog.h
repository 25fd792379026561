/*
 * Collects under a lock what is logged to it, from any thread, and hands it out as text in the
 * order of arrival. Taking the lines empties the log, so each check sees only what came since the
 * last one.
 */
#pragma once

#include "tav2_plugins/common/IHost.h"
#include "tests/support/TestText.h"

#include <mutex>
#include <vector>

namespace tav2::test {

/// A host log that keeps the very strings it is given.
class CRecordingHostLog final : public vimo::CObject, public common::IHostLog {
public:
    common::HostLogLevel getLevel() const override { return level; }

    void log(common::HostLogLevel lineLevel, const vimo::String& message) override {
        // Thrown before the lock and the list are touched, so a failed call records nothing.
        if (throws)
            throw vimo::CError("The log is broken");
        const std::scoped_lock lock(m_mutex);
        m_lines.emplace_back(static_cast<int>(lineLevel), message);
    }

    void logException(int reserved, const vimo::CException* exception) override {
        // Goes through log, so it fails and locks in the same way.
        log(static_cast<common::HostLogLevel>(reserved), "exception " + exception->getMessage());
    }

    /// The lines so far, each as "level:text"; the log forgets them.
    std::vector<std::string> take() {
        const std::scoped_lock lock(m_mutex);
        std::vector<std::string> lines;
        for (const auto& [lineLevel, text] : std::exchange(m_lines, {}))
            lines.push_back(std::to_string(lineLevel) + ":" + vimo::test::utf8(text));
        return lines;
    }

    // Only reported to callers; log keeps lines of every level.
    common::HostLogLevel level = common::HostLogLevel::Error;
    bool throws = false;

private:
    std::mutex m_mutex;
    std::vector<std::pair<int, vimo::String>> m_lines;
};

} // namespace tav2::test
