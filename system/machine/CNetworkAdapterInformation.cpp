#include "system/machine/CNetworkAdapterInformation.h"

#include "core/errors/CException.h"
#include "core/object/Cast.h"
#include "data/uri/CURI.h"
#include "data/valuestores/IValueStoreManager.h"
#include "strings/Numbers.h"

#include <memory>
#include <new>

namespace vimo::win32 {

namespace {

constexpr wchar_t kAdapterClassKey[] =
    L"registry:HKEY_LOCAL_MACHINE/SYSTEM/CurrentControlSet/Control/Class/{4D36E972-E325-11CE-BFC1-08002BE10318}";
constexpr int kPhysicalCharacteristic = 0x4;

String textOrId(const wchar_t* text, const IP_ADAPTER_ADDRESSES& entry) {
    return text && *text ? String::copyOf(text) : String::copyOf(entry.AdapterName);
}

P<CMacAddress> getAddressOf(const IP_ADAPTER_ADDRESSES& entry) {
    if (entry.PhysicalAddressLength == 0)
        return make<CMacAddress>(String(L"00-00-00-00-00-00"));
    return make<CMacAddress>(std::span(entry.PhysicalAddress).first<CMacAddress::kSize>());
}

/// The buffer that starts with the first entry; null on failure.
std::unique_ptr<std::byte[]> readAdapterList() {
    constexpr int kAttempts = 4;
    ULONG size = 15'000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::unique_ptr<std::byte[]> buffer(new (std::nothrow) std::byte[size]);
        if (!buffer)
            throw COutOfmemoryException(L"Not enought memory for 'IP_ADAPTER_ADDRESSES'", size);
        const ULONG result = GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr,
                                                  reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.get()), &size);
        if (result == ERROR_SUCCESS)
            return buffer;
        if (result != ERROR_BUFFER_OVERFLOW)
            break;
    }
    return nullptr;
}

} // namespace

CNetworkAdapterInformation::CNetworkAdapterInformation(const IP_ADAPTER_ADDRESSES& entry)
    : m_description(textOrId(entry.Description, entry)), m_name(textOrId(entry.FriendlyName, entry)),
      m_dnsSuffix(String::copyOf(entry.DnsSuffix)), m_macAddress(getAddressOf(entry)),
      m_dhcpEnabled(entry.Flags & IP_ADAPTER_DHCP_ENABLED) {
    try {
        readDriverKey(String::copyOf(entry.AdapterName));
    } catch (const CException&) {
        // Windows keeps some of the keys even from administrators. What has been found until then holds.
    }
}

void CNetworkAdapterInformation::readDriverKey(const String& adapterId) {
    const P<IValueStore> drivers =
        getGlobalObject<IValueStoreManager>()->createValueStore(make<CURI>(kAdapterClassKey).get(), IValueStore::kRead);
    if (!drivers)
        return;
    for (const P<IConstEnum> names = drivers->getSectionNames(); names->hasMore();) {
        const PC<IBase> name = names->next();
        const P<IValueStore> driver = drivers->openSection(cast<IString>(name), IValueStore::kRead);
        if (!driver || !driver->getString(L"NetCfgInstanceId", String::empty())->equalsNoCase(adapterId.get()))
            continue;
        m_physical = driver->getInt(L"Characteristics", -1) & kPhysicalCharacteristic;
        m_busType = driver->hasValue(L"BusType") ? parseIntOr(driver->getString(L"BusType", L"-1"), -1) : 0;
    }
}

P<IArray> listNetworkAdapters() {
    P<IArray> adapters = makeArray();
    const std::unique_ptr<std::byte[]> list = readAdapterList();
    for (auto* entry = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(list.get()); entry; entry = entry->Next) {
        if (entry->IfType == IF_TYPE_ETHERNET_CSMACD || entry->IfType == IF_TYPE_IEEE80211)
            adapters->add(make<CNetworkAdapterInformation>(*entry));
    }
    return adapters;
}

} // namespace vimo::win32
