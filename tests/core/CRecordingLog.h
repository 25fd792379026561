/*
 * Turns each call of `log` and `setChannelOption` into one line of text and hands it to a
 * callback, so that a test can compare what reached the sink with plain strings. Calls of the
 * other methods are failures, reported to the test or thrown.
 */
#pragma once

#include "core/log/ILog.h"
#include "core/object/CObject.h"
#include "tests/support/TestText.h"

#include <functional>
#include <string>

namespace vimo::test {

/// A sink that describes each call which the log manager should make to a callback; any other call fails the test.
class CRecordingLog final : public CObject, public ILog {
public:
    explicit CRecordingLog(std::function<void(const std::string&)> record) : m_record(std::move(record)) {}

    void log(int level, const String& channel, const String& message, int detail1, int detail2) override {
        // Single spaces part the fields: level 2, channel "net", message "up" and details 0 and 7
        // give "2 net up 0 7".
        m_record((testing::Message() << level << ' ' << utf8(channel) << ' ' << utf8(message) << ' ' << detail1 << ' '
                                     << detail2)
                     .GetString());
    }

    void setChannelOption(const String& channel, int option) override {
        m_record(utf8(channel) + '=' + std::to_string(option));
    }

    void setLevel(int) override { ADD_FAILURE(); }
    // A level has to be returned here, so the call throws instead of inventing one.
    int getLevel() const override { throw CError(); }
    void logLevel0(const String&, const String&) override { ADD_FAILURE(); }
    void logLevel1(const String&, const String&) override { ADD_FAILURE(); }
    void logLevel2(const String&, const String&) override { ADD_FAILURE(); }
    void logLevel3(const String&, const String&) override { ADD_FAILURE(); }
    void logException(const String&, const CException*) override { ADD_FAILURE(); }

private:
    const std::function<void(const std::string&)> m_record;
};

} // namespace vimo::test
