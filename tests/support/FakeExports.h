#pragma once

#include "tests/support/ImportPatch.h"

#include <map>
#include <string>

namespace vimo::test {

/// Changes what a look-up at run time finds under some names, in any module, for as long as this object lives:
///
///     const FakeExports exports({{"GetDiskFreeSpaceExW", nullptr}, {"FindVolumeClose", &fakeClose}});
class FakeExports {
public:
    /// Any function, or null for one that is missing.
    struct Function {
        Function(std::nullptr_t) {}

        template <class Signature>
        Function(Signature* function) : address(reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function))) {}

        FARPROC address = nullptr;
    };

    explicit FakeExports(std::map<std::string, Function> functions)
        : m_patch([functions = std::move(functions)](HMODULE module, LPCSTR name) {
              const auto found = IS_INTRESOURCE(name) ? functions.end() : functions.find(name);
              return found != functions.end() ? found->second.address : ImportPatch<GetProcAddress>::real(module, name);
          }) {}

private:
    ImportPatch<GetProcAddress> m_patch;
};

} // namespace vimo::test
