#pragma once

#include "strings/String.h"
#include "system/machine/CMacAddress.h"

namespace vimo {

/// A network adapter as it was when the object was made.
class INetworkAdapterInformation : public virtual IBase {
public:
    /// What kind of adapter it is, which is the object's description too.
    String getDescription() const override = 0;

    /// The name of its connection. An adapter without a name or a description gives its id in their place.
    virtual String getName() const = 0;
    virtual String getDnsSuffix() const = 0;

    /// All zeros for an adapter that has none.
    virtual P<CMacAddress> getMacAddress() const = 0;
    virtual bool isDhcpEnabled() const = 0;
};

namespace win32 {

/// What the registry knows of an adapter. One that it does not know is virtual, on bus type 0.
class IWin32NetworkAdapterInformation : public virtual IBase {
public:
    virtual bool isPhysical() const = 0;
    virtual bool isVirtual() const = 0;

    /// The driver's INTERFACE_TYPE; -1 when that is no number.
    virtual int getBusType() const = 0;
};

} // namespace win32

} // namespace vimo
