#pragma once

#include "core/object/IBase.h"
#include "strings/String.h"

namespace vimo::win32 {

/// The system's text for an error code, without its line break and with its inserts unexpanded; empty when there is
/// none.
String getWin32ErrorDescription(unsigned long code);

/// Throws the error for a Windows error code: `CFileNotFoundError` for a missing file or path (it names `context` if
/// that is a URI), else `CError`. "%ERRORDESC%" in the message stands for the system's text, which is also the
/// message of a `CError` that is given none.
[[noreturn]] void throwWin32Error(unsigned long code, const String& message = {}, const IBase* context = nullptr);

/// `throwWin32Error` for the thread's last error. The message is a plain text because making a `String` allocates,
/// which may overwrite that error; with a composed message, read the code first.
[[noreturn]] void throwLastError(const wchar_t* message = nullptr, const IBase* context = nullptr);

} // namespace vimo::win32
