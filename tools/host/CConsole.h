#pragma once

#include "core/threading/CMutex.h"
#include "core/win32/Windows.h"
#include "strings/String.h"

namespace tav2::host {

/// Standard output or standard error, for any thread. Text that does not go to a terminal is written as UTF-8.
class CConsole {
public:
    /// Takes `STD_OUTPUT_HANDLE` or `STD_ERROR_HANDLE`.
    explicit CConsole(DWORD standardHandle);

    void writeLine(const vimo::String& text);

    /// Shows a line that the next output replaces, and only on a terminal. An empty text takes it away.
    void showProgress(const vimo::String& text);

private:
    void write(const vimo::String& text);

    const HANDLE m_handle;
    const bool m_isTerminal;
    const vimo::CMutex m_mutex;
    int m_progressLength = 0;
};

} // namespace tav2::host
