#include "tools/host/COutputWatch.h"

#include "core/win32/Handles.h"
#include "strings/WideText.h"

#include <array>

namespace tav2::host {

namespace {

constexpr const wchar_t* kSideFileSuffix = L".metadata";

/// Whether another program holds the file, so that it cannot be opened for writing.
bool isHeld(const std::wstring& path) {
    const vimo::win32::FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

unsigned long long join(DWORD high, DWORD low) {
    return (static_cast<unsigned long long>(high) << 32U) | low;
}

/// The output is named unless only the side file is held. Once the format has opened them, it holds them itself; and a
/// full disk is that of both.
std::wstring nameFileAt(const std::wstring& output) {
    const std::wstring sideFile = output + kSideFileSuffix;
    return !isHeld(output) && isHeld(sideFile) ? sideFile : output;
}

} // namespace

COutputWatch::COutputWatch(std::wstring output)
    : m_output(std::move(output)), m_before(stampOf(m_output)), m_named(nameFileAt(m_output)) {}

vimo::String COutputWatch::describe(const vimo::String& problem) const {
    std::wstring fate;
    if (const Stamp now = stampOf(m_output); now != m_before)
        fate = L"A partial output was left in " + m_output + L".";
    else if (m_before)
        fate = m_output + L" was left as it was.";
    else
        fate = L"No output was made.";
    return vimo::fromWide(L"cannot write " + m_named + L": " + std::wstring(vimo::WideText(problem).view()) + L" " +
                          fate);
}

COutputWatch::Stamp COutputWatch::stampOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return std::tuple(join(data.nFileSizeHigh, data.nFileSizeLow),
                      join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime));
}

} // namespace tav2::host
