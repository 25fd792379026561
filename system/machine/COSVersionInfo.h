#pragma once

#include "strings/String.h"
#include "system/machine/CVersion.h"

namespace vimo {

/// The version of the operating system and its name, which is no part of the description.
class COSVersionInfo final : public CVersion {
public:
    COSVersionInfo(const String& name, int major, int minor, int build, int revision)
        : CVersion(major, minor, build, revision), m_name(name) {}

    String getName() const { return m_name; }

private:
    String m_name;
};

} // namespace vimo
