#pragma once

#include "core/object/IBase.h"

namespace vimo {

class CException;

/// A receiver of log messages, each with a level and the name of a channel.
class ILog : public virtual IBase {
public:
    /// Levels count upward in importance.
    static constexpr int kDebug = 0;
    static constexpr int kInfo = 1;
    static constexpr int kWarning = 2;
    static constexpr int kError = 3;

    /// A detail of `log` that is not given.
    static constexpr int kNoDetail = -1;

    /// What the option means is up to the sink.
    virtual void setChannelOption(const String& channel, int option) = 0;

    /// Messages below this level are dropped.
    virtual void setLevel(int level) = 0;
    virtual int getLevel() const = 0;

    /// What the two details mean is up to the sink.
    virtual void log(int level, const String& channel, const String& message, int detail1, int detail2) = 0;

    /// `log` at that level, without details.
    virtual void logLevel0(const String& channel, const String& message) { logPlain(0, channel, message); }
    virtual void logLevel1(const String& channel, const String& message) { logPlain(1, channel, message); }
    virtual void logLevel2(const String& channel, const String& message) { logPlain(2, channel, message); }
    virtual void logLevel3(const String& channel, const String& message) { logPlain(3, channel, message); }

    /// The exception's message, as an error.
    virtual void logException(const String& channel, const CException* exception) = 0;

private:
    void logPlain(int level, const String& channel, const String& message) {
        log(level, channel, message, kNoDetail, kNoDetail);
    }
};

} // namespace vimo
