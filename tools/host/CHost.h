#pragma once

#include "core/object/CObject.h"
#include "tav2_plugins/common/IHost.h"

namespace tav2::host {

/// As much of the framework's host object as a plug-in uses.
class CHost final : public vimo::CObject, public common::IHost {
public:
    /// The log may be null.
    explicit CHost(vimo::P<common::IHostLog> log) : m_log(std::move(log)) {}

    vimo::P<common::IHostLog> getLog() override { return m_log; }

private:
    const vimo::P<common::IHostLog> m_log;
};

} // namespace tav2::host
