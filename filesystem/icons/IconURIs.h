#pragma once

// The kinds of URI that the icon factory loads. Any other URI is the path of an icon file.

#include "core/win32/Windows.h"
#include "data/uri/IURI.h"

namespace vimo::win32 {

/// "winsysicon:17": an index into the system's list of small icons.
inline constexpr const wchar_t* kSystemIconScheme = L"winsysicon";

/// "iconfile:///C:/a.dll#3": a small icon in a file. Without an index, or with -1, the file is an icon file.
inline constexpr const wchar_t* kIconFileScheme = L"iconfile";

/// "winresicon:shell32.dll,-1": an icon of a module by its index or, if that is negative, its resource id.
inline constexpr const wchar_t* kResourceIconScheme = L"winresicon";

/// The path is unpadded base64 of a 32-bit width, a 32-bit height and the pixels.
inline constexpr const wchar_t* kEmbeddedIconScheme = L"embeddedresourceicon";

/// "winHandle:/1234": an icon handle.
inline constexpr const wchar_t* kIconHandleScheme = L"winHandle";

/// "winModRes://4194304/*101": a resource of a loaded module, by default the program; module 0 is the system.
/// "*" stands for "#".
inline constexpr const wchar_t* kModuleIconScheme = L"winModRes";

P<IURI> makeSystemIconURI(int index);
P<IURI> makeIconFileURI(const String& iconFile, int index);

/// `location` is the native path of a module, which "," and an index may follow.
P<IURI> makeResourceIconURI(const String& location);

/// The URI takes over the handle.
P<IURI> makeIconHandleURI(HICON handle);

} // namespace vimo::win32
