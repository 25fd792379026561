#pragma once

#include "core/win32/Windows.h"
#include "strings/String.h"

namespace vimo::win32 {

/// What the name of a Windows depends on besides its version record.
struct OSTraits {
    WORD architecture = PROCESSOR_ARCHITECTURE_INTEL;
    DWORD productType = PRODUCT_UNDEFINED;
    bool isServerR2 = false;
};

/// A name such as "Microsoft Windows 10 Professional (build 19045), 64-bit". Throws `CException` for a version below 5
/// outside the NT family.
String composeOSDisplayName(const OSVERSIONINFOEXW& version, const OSTraits& traits);

/// The same with the traits of this machine.
String getOSDisplayName(const OSVERSIONINFOEXW& version);

/// The machine's PROCESSOR_ARCHITECTURE_..., also in a 32-bit process on 64-bit Windows.
WORD readNativeArchitecture() noexcept;

} // namespace vimo::win32
