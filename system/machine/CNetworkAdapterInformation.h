#pragma once

#include "core/win32/Windows.h"
#include "data/IArray.h"
#include "system/machine/INetworkAdapterInformation.h"

#include <winsock2.h>

#include <iphlpapi.h>

namespace vimo::win32 {

/// A copy of an entry of the IP helper's adapter list, with what the registry adds to it.
class CNetworkAdapterInformation final : public CObject,
                                         public INetworkAdapterInformation,
                                         public IWin32NetworkAdapterInformation {
public:
    /// No problem with the registry makes it fail.
    explicit CNetworkAdapterInformation(const IP_ADAPTER_ADDRESSES& entry);

    String getDescription() const override { return m_description; }
    String getName() const override { return m_name; }
    String getDnsSuffix() const override { return m_dnsSuffix; }
    P<CMacAddress> getMacAddress() const override { return m_macAddress; }
    bool isDhcpEnabled() const override { return m_dhcpEnabled; }

    bool isPhysical() const override { return m_physical; }
    bool isVirtual() const override { return !m_physical; }
    int getBusType() const override { return m_busType; }

private:
    void readDriverKey(const String& adapterId);

    const String m_description;
    const String m_name;
    const String m_dnsSuffix;
    const P<CMacAddress> m_macAddress;
    const bool m_dhcpEnabled;
    bool m_physical = false;
    int m_busType = 0;
};

/// A `CNetworkAdapterInformation` for each Ethernet and wireless adapter; none when Windows fails to list them.
P<IArray> listNetworkAdapters();

} // namespace vimo::win32
