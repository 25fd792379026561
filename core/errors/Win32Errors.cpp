#include "core/errors/Win32Errors.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/URIErrors.h"
#include "core/object/Cast.h"
#include "core/win32/Handles.h"
#include "data/uri/IURI.h"
#include "strings/WideText.h"

namespace vimo::win32 {

namespace {

String withDescription(const String& message, DWORD code) {
    return fillPlaceholder(message, "%ERRORDESC%", getWin32ErrorDescription(code));
}

} // namespace

String getWin32ErrorDescription(unsigned long code) {
    constexpr DWORD kFlags =
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS;
    LocalMemory<wchar_t> buffer;
    const DWORD length = FormatMessageW(kFlags, nullptr, code, 0, reinterpret_cast<wchar_t*>(buffer.put()), 0, nullptr);
    if (length == 0)
        return String::empty();

    std::wstring_view text(buffer.get(), length);
    if (text.ends_with(L'\n'))
        text.remove_suffix(text.ends_with(L"\r\n") ? 2 : 1);
    return fromWide(text);
}

void throwWin32Error(unsigned long code, const String& message, const IBase* context) {
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND)
        throw CError(message->isNull() ? getWin32ErrorDescription(code) : withDescription(message, code));

    const IURI* uri = tryCast<IURI>(context);
    if (message->isEmpty())
        throw CFileNotFoundError(uri);
    if (uri)
        throw CFileNotFoundError(withDescription(message, code), uri);
    throw CFileNotFoundError(withDescription(message, code));
}

void throwLastError(const wchar_t* message, const IBase* context) {
    const DWORD code = GetLastError();
    throwWin32Error(code, message, context);
}

} // namespace vimo::win32
