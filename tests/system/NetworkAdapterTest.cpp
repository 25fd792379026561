#include "core/object/Cast.h"
#include "core/win32/Handles.h"
#include "filesystem/CSystem.h"
#include "system/machine/CNetworkAdapterInformation.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/TestText.h"

#include <gmock/gmock.h>

#include <cstring>

namespace vimo::test {
namespace {

using namespace win32;

TEST(MacAddress, ReadsThreeSpellingsAndNothingElse) {
    for (const char* text : {"00:1a:2b:3c:4d:fe", "00-1A-2B-3C-4D-FE", "001A2B3C4DFE"})
        EXPECT_EQ(CMacAddress(String(text)).getDescription(), L"00-1A-2B-3C-4D-FE");
    for (const std::string text : {"", "00-1A-2B", "00.1A.2B.3C.4D.5E", "00-1A:2B-3C-4D-5E", "0-01A-2B-3C-4D-5E",
                                   "00-1A-2B-3C-4D-5G", "001A2B3C4D 5", "%s1A2B3C4D5E"})
        EXPECT_EQ(messageOf([&] { CMacAddress{fromUTF8(text)}; }), "Could not parse mac address '" + text + "'");
}

IP_ADAPTER_ADDRESSES makeEntry(const char* id, IFTYPE type = IF_TYPE_ETHERNET_CSMACD) {
    IP_ADAPTER_ADDRESSES entry{};
    entry.AdapterName = const_cast<char*>(id);
    entry.Description = entry.FriendlyName = entry.DnsSuffix = const_cast<wchar_t*>(L"");
    entry.IfType = type;
    return entry;
}

TEST(NetworkAdapter, CopiesItsEntryAndFillsTheGaps) {
    IP_ADAPTER_ADDRESSES entry = makeEntry("{id}");
    std::memcpy(entry.PhysicalAddress, "\x01\x02\x03\x04\x05\xAB", 6);
    const CNetworkAdapterInformation bare(entry);
    EXPECT_EQ(bare.getDescription(), L"{id}");
    EXPECT_EQ(bare.getName(), L"{id}");
    EXPECT_EQ(bare.getMacAddress()->getDescription(), L"00-00-00-00-00-00");
    EXPECT_FALSE(bare.isDhcpEnabled());

    wchar_t texts[] = L"card\0LAN\0home";
    entry.Description = texts;
    entry.FriendlyName = texts + 5;
    entry.DnsSuffix = texts + 9;
    entry.PhysicalAddressLength = 6;
    entry.Flags = 4;
    const CNetworkAdapterInformation full(entry);
    std::wmemset(texts, L'?', 12);
    EXPECT_EQ(full.getDescription() + L"," + full.getName() + L"," + full.getDnsSuffix(), L"card,LAN,home");
    EXPECT_EQ(full.getMacAddress()->getDescription(), L"01-02-03-04-05-AB");
    EXPECT_TRUE(full.isDhcpEnabled());
}

/// Puts a scratch key in the place of the machine's adapter class.
struct AdapterRegistry : testing::Test {
    static constexpr wchar_t kScratch[] = L"Software\\vimo adapter test";

    ~AdapterRegistry() override { RegDeleteTreeW(HKEY_CURRENT_USER, kScratch); }

    static void set(const std::wstring& driver, const wchar_t* name, DWORD type, const void* data, std::size_t size) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, (kScratch + (L"\\" + driver)).c_str(), name, type, data, size), 0);
    }

    static void addDriver(const std::wstring& id, std::optional<DWORD> characteristics, const wchar_t* busType) {
        set(id, L"NetCfgInstanceId", REG_SZ, id.c_str(), 2 * id.size() + 2);
        if (characteristics)
            set(id, L"Characteristics", REG_DWORD, &*characteristics, sizeof(DWORD));
        if (busType)
            set(id, L"BusType", REG_SZ, busType, 2 * std::wcslen(busType) + 2);
    }

    ImportPatch<RegOpenKeyExW> redirect{[](HKEY key, LPCWSTR name, DWORD options, REGSAM access, HKEY* result) {
        const std::wstring_view kClass =
            L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
        std::wstring path = name ? name : L"";
        if (path.ends_with(L"Properties"))
            return LSTATUS{ERROR_ACCESS_DENIED};
        if (key == HKEY_LOCAL_MACHINE && path.starts_with(kClass)) {
            key = HKEY_CURRENT_USER;
            path.replace(0, kClass.size(), kScratch);
        }
        return ImportPatch<RegOpenKeyExW>::real(key, path.c_str(), options, access, result);
    }};
};

TEST_F(AdapterRegistry, TellsWhetherAnAdapterIsPhysicalAndOnWhichBus) {
    EXPECT_TRUE(CNetworkAdapterInformation(makeEntry("A")).isVirtual());

    addDriver(L"a", 0x84, L"5");
    addDriver(L"b", 0x01, L"5x");
    addDriver(L"c", std::nullopt, nullptr);
    addDriver(L"Properties", std::nullopt, nullptr);
    const std::tuple<const char*, bool, int> cases[] = {
        {"A", true, 5}, {"B", false, -1}, {"C", true, 0}, {"unknown", false, 0}};
    for (const auto& [id, physical, busType] : cases) {
        const CNetworkAdapterInformation adapter(makeEntry(id));
        EXPECT_EQ(adapter.isPhysical(), physical) << id;
        EXPECT_EQ(adapter.getBusType(), busType) << id;
    }
}

std::vector<std::string> listAdapterNames() {
    std::vector<std::string> names;
    for (const P<IEnum> adapters = CSystem().getNetworkAdapters(); adapters->hasMore();) {
        const P<IBase> adapter = adapters->next();
        names.push_back(utf8(cast<INetworkAdapterInformation>(adapter)->getName()));
    }
    return names;
}

TEST(NetworkAdapters, AreTheEthernetAndWirelessOnesOfAListThatMayGrow) {
    EXPECT_THAT(listAdapterNames(), testing::Each(testing::Not(testing::AnyOf("", "lo"))));

    int overflows = 0;
    ULONG needed = 0;
    const ImportPatch<GetAdaptersAddresses> list([&](ULONG, ULONG, void*, IP_ADAPTER_ADDRESSES* entries, ULONG* size) {
        if (overflows-- > 0 || *size < needed) {
            needed = *size += 1000;
            return ERROR_BUFFER_OVERFLOW;
        }
        entries[0] = makeEntry("wire");
        entries[1] = makeEntry("loop", IF_TYPE_SOFTWARE_LOOPBACK);
        entries[2] = makeEntry("air", IF_TYPE_IEEE80211);
        entries[0].Next = &entries[1];
        entries[1].Next = &entries[2];
        return ERROR_SUCCESS;
    });
    overflows = 3;
    EXPECT_THAT(listAdapterNames(), testing::ElementsAre("wire", "air"));
    overflows = 4;
    EXPECT_THAT(listAdapterNames(), testing::IsEmpty());
}

#ifndef _WIN64
TEST(NetworkAdapters, ReportAListThatNoMemoryHolds) {
    const ImportPatch<GetAdaptersAddresses> list([](ULONG, ULONG, void*, IP_ADAPTER_ADDRESSES*, ULONG* size) {
        *size = 0xFFF0'0000;
        return ERROR_BUFFER_OVERFLOW;
    });
    EXPECT_THAT(messageOf<COutOfmemoryException>(listAdapterNames),
                testing::HasSubstr("Not enought memory for 'IP_ADAPTER_ADDRESSES'"));
}
#endif

} // namespace
} // namespace vimo::test
