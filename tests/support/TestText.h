#pragma once

#include "core/errors/CException.h"
#include "core/object/P.h"
#include "strings/StringEncoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vimo::test {

/// A string as UTF-8, which is also the encoding of the tests' narrow literals: `EXPECT_EQ(utf8(name), "Größe")`.
inline std::string utf8(const String& text) {
    const String converted = toUTF8String(text);
    return {static_cast<const char*>(converted->getData()), static_cast<std::size_t>(converted->getByteLength())};
}

/// The other way round.
inline String fromUTF8(const std::string& text) {
    return makeUTF8String(text.data(), static_cast<int>(text.size()));
}

/// The description of an object, such as a URI, or "(null)".
template <class T>
std::string textOf(const P<T>& object) {
    return object ? utf8(object->getDescription()) : "(null)";
}

/// The message, as UTF-8, of the `Error` that the action throws. The test fails if it throws none.
template <class Error = CException, class Action>
std::string messageOf(Action&& action) {
    try {
        action();
    } catch (const Error& error) {
        return utf8(error.getMessage());
    }
    ADD_FAILURE() << "Nothing was thrown";
    return {};
}

} // namespace vimo::test

namespace vimo {

/// Lets GoogleTest show a string in a failure.
inline void PrintTo(const String& text, std::ostream* out) {
    *out << (text->isNull() ? "(null string)" : '"' + test::utf8(text) + '"');
}

} // namespace vimo
