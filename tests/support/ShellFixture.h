#pragma once

#include "core/win32/Com.h"
#include "core/win32/Handles.h"
#include "strings/WideText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestText.h"

#include <vector>

namespace vimo::test {

/// A scratch folder, on a thread that has entered a COM apartment as a host's would.
class ShellFixture : public testing::Test {
protected:
    ShellFixture() { EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK); }

    ~ShellFixture() override {
        for (const auto& [base, key] : m_keys)
            RegDeleteTreeW(base, key.c_str());
        CoUninitialize();
    }

    /// Writes a text into a key of the test's own, which is deleted in the end. An empty name is the default value.
    void setRegistryText(HKEY base, const std::wstring& key, const wchar_t* name, const std::wstring& text) {
        m_keys.emplace_back(base, key);
        ASSERT_EQ(RegSetKeyValueW(base, key.c_str(), name, REG_SZ, text.c_str(),
                                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

    /// Registers an extension whose files `program` opens.
    void associate(const std::wstring& extension, const std::wstring& description, const std::wstring& program) {
        const std::wstring type = L"vimo" + extension;
        setRegistryText(HKEY_CLASSES_ROOT, extension, L"", type);
        setRegistryText(HKEY_CLASSES_ROOT, type + LR"(\shell\open\command)", L"", L'"' + program + LR"(" "%1")");
        setRegistryText(HKEY_CLASSES_ROOT, type, L"", description);
    }

    String pathOf(std::wstring_view name = {}) const { return fromWide(scratch.path(name)); }

    const ScratchFolder scratch;

private:
    std::vector<std::pair<HKEY, std::wstring>> m_keys;
};

} // namespace vimo::test
