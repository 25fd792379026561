#include "core/log/ILogManager.h"

#include "core/errors/CException.h"

namespace vimo {

void logCurrentException(const wchar_t* channel) noexcept {
    try {
        const P<ILogManager>& log = getGlobalObject<ILogManager>();
        const String channelName = String::copyOf(channel);
        try {
            throw;
        } catch (const CException& exception) {
            log->logException(channelName, &exception);
        } catch (const std::exception& exception) {
            log->logLevel3(channelName, String::copyOf(exception.what()));
        } catch (...) {
            log->logLevel3(channelName, "Unknown exception");
        }
    } catch (...) {
        // There is nobody left to tell.
    }
}

} // namespace vimo
