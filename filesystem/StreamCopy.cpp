#include "filesystem/StreamCopy.h"

#include "core/win32/Windows.h"

#include <memory>

namespace vimo {

bool copyStream(IInStream& source, IOutStream& target, int bufferSize, const std::function<bool(int)>& mayGoOn) {
    constexpr DWORD kPauseMillis = 250;
    const auto buffer = std::make_unique_for_overwrite<char[]>(bufferSize);
    while (!source.isEndOfStream()) {
        const int count = source.read(buffer.get(), bufferSize);
        if (!mayGoOn(count))
            return false;
        if (count == 0)
            Sleep(kPauseMillis);
        else
            target.write(buffer.get(), count);
    }
    return true;
}

} // namespace vimo
