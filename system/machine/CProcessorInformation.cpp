#include "system/machine/CProcessorInformation.h"

#include "strings/StringEncoding.h"
#include "system/machine/OSDisplayName.h"

#include <cpuid.h>

#include <cstring>

namespace vimo::win32 {

namespace {

constexpr std::uint32_t kVendorLeaf = 0;
constexpr std::uint32_t kSignatureLeaf = 1;
constexpr std::uint32_t kCacheLeaf = 4;
constexpr std::uint32_t kExtendedLeaves = 0x8000'0000;
constexpr std::uint32_t kFirstBrandLeaf = 0x8000'0002;
constexpr std::uint32_t kLastBrandLeaf = 0x8000'0004;
constexpr std::uint32_t kL2CacheLeaf = 0x8000'0006;

/// The characters that registers hold, up to the first zero.
template <class Registers>
String toText(const Registers& registers) {
    const auto* text = reinterpret_cast<const char*>(&registers);
    return makeLatin1String(text, static_cast<int>(strnlen(text, sizeof registers)));
}

ProcessorArchitecture readArchitecture() noexcept {
    switch (readNativeArchitecture()) {
    case PROCESSOR_ARCHITECTURE_AMD64:
        return ProcessorArchitecture::X64;
    case PROCESSOR_ARCHITECTURE_ARM:
        return ProcessorArchitecture::Arm;
    default:
        return ProcessorArchitecture::X86;
    }
}

} // namespace

CpuidRegisters readCpuid(std::uint32_t leaf) noexcept {
    CpuidRegisters result;
    __cpuid_count(leaf, 0, result.eax, result.ebx, result.ecx, result.edx);
    return result;
}

int readProcessorCount() noexcept {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return static_cast<int>(system.dwNumberOfProcessors);
}

CProcessorInformation::CProcessorInformation(CpuidRegisters (*cpuid)(std::uint32_t leaf))
    : m_brand(String::empty()), m_processorCount(readProcessorCount()), m_architecture(readArchitecture()) {
    const CpuidRegisters first = cpuid(kVendorLeaf);
    const std::uint32_t vendor[] = {first.ebx, first.edx, first.ecx};
    m_vendor = toText(vendor);

    const std::uint32_t highestLeaf = first.eax;
    if (highestLeaf >= kSignatureLeaf)
        m_signature = cpuid(kSignatureLeaf);
    if (highestLeaf >= kCacheLeaf)
        m_firstCache = cpuid(kCacheLeaf);

    const std::uint32_t highestExtendedLeaf = cpuid(kExtendedLeaves).eax;
    if (highestExtendedLeaf >= kLastBrandLeaf) {
        const CpuidRegisters brand[] = {cpuid(kFirstBrandLeaf), cpuid(kFirstBrandLeaf + 1), cpuid(kLastBrandLeaf)};
        m_brand = toText(brand).trim(' ');
    }
    if (highestExtendedLeaf >= kL2CacheLeaf)
        m_l2Cache = cpuid(kL2CacheLeaf);
}

int CProcessorInformation::getCoreCount() const {
    const bool hasCache = bits(m_firstCache.eax, 4, 7) != 0;
    return hasCache ? bits(m_firstCache.eax, 26, 31) + 1 : 0;
}

} // namespace vimo::win32
