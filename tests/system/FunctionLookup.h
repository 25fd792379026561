#pragma once

#include "tests/support/ImportPatch.h"

#include <map>
#include <string>

namespace vimo::test {

/// Decides, for as long as it lives, what GetProcAddress finds under some names; null takes a function away.
class FunctionLookup {
public:
    explicit FunctionLookup(std::map<std::string, void*> functions)
        : m_patch([functions = std::move(functions)](HMODULE module, LPCSTR name) {
              const auto found = functions.find(name);
              return found != functions.end() ? reinterpret_cast<FARPROC>(found->second)
                                              : ImportPatch<GetProcAddress>::real(module, name);
          }) {}

private:
    ImportPatch<GetProcAddress> m_patch;
};

template <class Function>
void* addressOf(Function* function) {
    return reinterpret_cast<void*>(function);
}

} // namespace vimo::test
