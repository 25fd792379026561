#pragma once

#include "core/object/CObject.h"
#include "system/machine/IProcessorInformation.h"

#include <cstdint>

namespace vimo::win32 {

struct CpuidRegisters {
    std::uint32_t eax = 0;
    std::uint32_t ebx = 0;
    std::uint32_t ecx = 0;
    std::uint32_t edx = 0;
};

/// Sub-leaf 0 of a leaf of the CPUID instruction.
CpuidRegisters readCpuid(std::uint32_t leaf) noexcept;

int readProcessorCount() noexcept;

/// What CPUID and Windows say about the processor, read once.
class CProcessorInformation final : public CObject, public IProcessorInformation {
public:
    /// `cpuid` is asked for no leaf above the highest that it reports: a processor answers those with another's data.
    explicit CProcessorInformation(CpuidRegisters (*cpuid)(std::uint32_t leaf) = readCpuid);

    String getVendor() const override { return m_vendor; }
    String getBrand() const override { return m_brand; }
    int getStepping() const override { return bits(m_signature.eax, 0, 3); }
    int getModel() const override { return bits(m_signature.eax, 4, 7); }
    int getFamily() const override { return bits(m_signature.eax, 8, 11); }
    ProcessorArchitecture getArchitecture() const override { return m_architecture; }
    int getProcessorType() const override { return bits(m_signature.eax, 12, 13); }
    int getExtendedModel() const override { return bits(m_signature.eax, 16, 19); }
    int getExtendedFamily() const override { return bits(m_signature.eax, 20, 27); }
    int getBrandIndex() const override { return bits(m_signature.ebx, 0, 7); }
    int getL2CacheLineSize() const override { return bits(m_l2Cache.ecx, 0, 7); }
    int getL2CacheAssociativity() const override { return bits(m_l2Cache.ecx, 12, 15); }
    int getL2CacheSizeKB() const override { return bits(m_l2Cache.ecx, 16, 31); }
    int getProcessorCount() const override { return m_processorCount; }
    int getCoreCount() const override;

private:
    static constexpr int bits(std::uint32_t value, int first, int last) noexcept {
        return static_cast<int>((value >> first) & ((2U << (last - first)) - 1));
    }

    String m_vendor;
    String m_brand;
    CpuidRegisters m_signature;
    CpuidRegisters m_firstCache;
    CpuidRegisters m_l2Cache;
    int m_processorCount;
    ProcessorArchitecture m_architecture;
};

} // namespace vimo::win32
