#include "tools/host/CConsole.h"

#include "strings/CStringFormat.h"
#include "strings/WideText.h"

namespace tav2::host {

namespace {

bool isTerminal(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != FALSE;
}

} // namespace

CConsole::CConsole(DWORD standardHandle) : m_handle(GetStdHandle(standardHandle)), m_isTerminal(isTerminal(m_handle)) {}

void CConsole::writeLine(const vimo::String& text) {
    const vimo::CScopedLock lock(m_mutex);
    showProgress({});
    write(text + "\n");
}

void CConsole::showProgress(const vimo::String& text) {
    const vimo::CScopedLock lock(m_mutex);
    if (!m_isTerminal || (text->isEmpty() && m_progressLength == 0))
        return;
    // Blanks cover what a longer line has left.
    write(vimo::formatString(L"%-*s\r", m_progressLength, text));
    m_progressLength = text->getLength();
}

// A failure goes unreported: this is where it would be reported to.
void CConsole::write(const vimo::String& text) {
    DWORD written = 0;
    if (m_isTerminal) {
        const vimo::WideText wide(text);
        WriteConsoleW(m_handle, wide.c_str(), static_cast<DWORD>(wide.view().size()), &written, nullptr);
    } else {
        const vimo::String bytes = vimo::toUTF8String(text);
        WriteFile(m_handle, bytes->getData(), static_cast<DWORD>(bytes->getByteLength()), &written, nullptr);
    }
}

} // namespace tav2::host
