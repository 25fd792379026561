#pragma once

#include "core/win32/Windows.h"
#include "system/machine/CVersion.h"

namespace vimo::win32 {

/// The file version in the fixed part of a version resource.
class CFileVersion final : public CVersion {
public:
    explicit CFileVersion(const VS_FIXEDFILEINFO& info)
        : CVersion(HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS),
                   LOWORD(info.dwFileVersionLS)) {}
};

} // namespace vimo::win32
