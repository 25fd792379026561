#pragma once

#include <clocale>
#include <stdexcept>
#include <string>

namespace vimo::test {

/// Sets the run-time library's locale for a scope, as a host may do for the whole process. "German" has a decimal
/// comma.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) {
        if (!std::setlocale(LC_ALL, name))
            throw std::runtime_error("No such locale");
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }

    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    const std::string m_previous = std::setlocale(LC_ALL, nullptr);
};

} // namespace vimo::test
