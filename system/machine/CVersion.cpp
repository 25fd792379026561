#include "system/machine/CVersion.h"

#include "strings/CStringFormat.h"

namespace vimo {

String CVersion::getDescription() const {
    return formatString(L"%d.%d.%d.%d", m_major, m_minor, m_build, m_revision);
}

} // namespace vimo
