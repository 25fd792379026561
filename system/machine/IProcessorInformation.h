#pragma once

#include "strings/String.h"

namespace vimo {

enum class ProcessorArchitecture : int {
    X86 = 0, ///< Also any that has no name here.
    X64 = 1,
    Arm = 2,
};

/// The processor as it describes itself. What it does not tell is 0 or empty.
class IProcessorInformation : public virtual IBase {
public:
    virtual String getVendor() const = 0;
    virtual String getBrand() const = 0;
    virtual int getStepping() const = 0;
    virtual int getModel() const = 0;
    virtual int getFamily() const = 0;

    /// That of the operating system, not of the process.
    virtual ProcessorArchitecture getArchitecture() const = 0;

    virtual int getProcessorType() const = 0;
    virtual int getExtendedModel() const = 0;
    virtual int getExtendedFamily() const = 0;
    virtual int getBrandIndex() const = 0;
    virtual int getL2CacheLineSize() const = 0;

    /// In the processor's own coding, which is not the number of ways.
    virtual int getL2CacheAssociativity() const = 0;
    virtual int getL2CacheSizeKB() const = 0;

    /// The logical processors of the machine.
    virtual int getProcessorCount() const = 0;

    /// The cores that one package can address.
    virtual int getCoreCount() const = 0;
};

} // namespace vimo
