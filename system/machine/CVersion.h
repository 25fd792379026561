#pragma once

#include "core/object/CObject.h"

namespace vimo {

/// A version number of four parts.
class CVersion : public CObject {
public:
    CVersion(int major, int minor, int build, int revision)
        : m_major(major), m_minor(minor), m_build(build), m_revision(revision) {}

    int getMajor() const noexcept { return m_major; }
    int getMinor() const noexcept { return m_minor; }
    int getBuild() const noexcept { return m_build; }
    int getRevision() const noexcept { return m_revision; }

    /// As in "1.2.3.4".
    String getDescription() const override;

private:
    int m_major;
    int m_minor;
    int m_build;
    int m_revision;
};

} // namespace vimo
