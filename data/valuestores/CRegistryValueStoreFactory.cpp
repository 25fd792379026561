#include "data/valuestores/CRegistryValueStoreFactory.h"

#include "core/errors/CException.h"
#include "core/errors/IStringLocalizer.h"
#include "data/uri/IURI.h"
#include "data/valuestores/CRegistryValueStore.h"
#include "strings/WideText.h"

namespace vimo::win32 {

namespace {

HKEY getBaseKey(std::wstring_view name) {
    const std::pair<std::wstring_view, HKEY> baseKeys[] = {{L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                                                           {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                                           {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
                                                           {L"HKEY_USERS", HKEY_USERS}};
    for (const auto& [keyName, key] : baseKeys) {
        if (name == keyName)
            return key;
    }
    const String text = localize("vimo.win32.CRegistryValueStore.unknownBaseKey", L"Unknown registry base key: %KEY%");
    throw CError(toUTF16String(text).replace("%KEY%", fromWide(name)));
}

} // namespace

P<IValueStore> CRegistryValueStoreFactory::createValueStore(const IURI* uri, int mode) {
    if (!uri->hasScheme("registry"))
        return nullptr;

    const WideText text(uri->getPath());
    const std::wstring_view path = text.view();
    const std::size_t slash = path.find(L'/');
    const String subKey = fromWide(slash == path.npos ? L"" : path.substr(slash + 1));
    return make<CRegistryValueStore>(getBaseKey(path.substr(0, slash)), subKey.replace("/", "\\"), mode);
}

} // namespace vimo::win32
