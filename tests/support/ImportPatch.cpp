#include "tests/support/ImportPatch.h"

#include <cstddef>
#include <string>

namespace vimo::test::detail {

namespace {

/// Resolves one of the addresses, relative to the module's base, by which its headers refer to each other.
template <typename T>
T* at(HMODULE module, ULONG_PTR offset) {
    return reinterpret_cast<T*>(reinterpret_cast<std::byte*>(module) + offset);
}

} // namespace

void** findImport(HMODULE module, std::string_view name) {
    if (!module)
        throw std::invalid_argument("There is no module in which to replace " + std::string(name));

    const auto* headers = at<IMAGE_NT_HEADERS>(module, at<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];

    for (auto* dll = at<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress); imports.Size && dll->Name; ++dll) {
        // Two parallel tables: what was asked for, and the addresses that the loader found.
        const auto* request = at<IMAGE_THUNK_DATA>(module, dll->OriginalFirstThunk);
        for (auto** entry = at<void*>(module, dll->FirstThunk); request->u1.AddressOfData; ++request, ++entry) {
            if (IMAGE_SNAP_BY_ORDINAL(request->u1.Ordinal))
                continue;
            if (name == at<char>(module, request->u1.AddressOfData + offsetof(IMAGE_IMPORT_BY_NAME, Name)))
                return entry;
        }
    }
    throw std::runtime_error("The module does not import " + std::string(name));
}

void writeImport(void** entry, void* function) noexcept {
    // The page may hold code as well, which other threads could be running.
    DWORD protection = 0;
    VirtualProtect(entry, sizeof(*entry), PAGE_EXECUTE_READWRITE, &protection);
    InterlockedExchangePointer(entry, function);
    VirtualProtect(entry, sizeof(*entry), protection, &protection);
}

} // namespace vimo::test::detail
