#pragma once

#include "core/object/CObject.h"
#include "strings/CTextBuilder.h"
#include "strings/UTF8Text.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace vimo {

/// Composes a text from a printf-style format and arguments that are pushed one at a time, each with its type.
///
/// Fields are `%[flags][width][.precision][length]conversion` with the conversions d i o u x X, e E f g G, c C and s S;
/// the length modifier is ignored. Unlike printf, the argument decides whether "d", "i" and "u" are signed, a sign
/// does not count against the width, and a string that the precision cuts is not padded.
///
/// A bad format, an argument that does not suit its field, and a field that would fill more than `kMaxFieldSize`
/// characters with padding or digits throw `CInvalidArgError`. An instance belongs to one thread.
class CStringFormat final : public CObject {
public:
    static constexpr int kMaxFieldSize = 1 << 24;

    explicit CStringFormat(const String& format);

    /// Also serves floating-point and character fields, and supplies a width or precision written as "*".
    void doInt(std::int64_t value, bool isSigned = true);
    void doDouble(double value);

    /// Also serves wherever `doInt` prints or stores an integer.
    void doChar(int character);
    void doString(const String& text);

    /// Copies the literal text up to the next field into the result, and makes that field the pending one. The
    /// constructor and each push that completes a field call it.
    void goToNextFormatField();

    /// The result, in UTF-8. Throws `CInvalidObjectStateError` while a field still waits for its argument.
    String toString() const;
    String getDescription() const override { return toString(); }

private:
    enum class Kind { None, Integer, Floating, Character, Text };

    static constexpr int kNotGiven = -1;

    struct Field {
        Kind kind = Kind::None;
        char conversion = 0;
        std::string flags;
        int width = kNotGiven;
        int precision = kNotGiven;
        bool widthFromArgument = false;
        bool precisionFromArgument = false;

        bool hasFlag(char flag) const { return flags.find(flag) != std::string::npos; }
    };

    Field parseField();
    bool skip(std::string_view text);
    int parseNumber(int whenMissing);

    void appendInteger(std::int64_t value, bool isSigned);
    template <class Value>
    void appendPrinted(const char* method, char conversion, Value value);

    void requireField(Kind kind, const char* method) const;
    void requireBounded(int size, const char* method) const;
    [[noreturn]] void fail(const char* problem, const char* method) const;

    const UTF8Text m_format;
    std::string_view m_unread;
    Field m_field;
    CTextBuilder m_result;
};

/// Pushes each argument by its type and returns the result: `formatString("%s: %d", name, count)`.
template <class... Args>
String formatString(const String& format, const Args&... args) {
    CStringFormat formatter(format);
    [[maybe_unused]] const auto push = [&formatter]<class T>(const T& value) {
        if constexpr (std::same_as<T, char>)
            formatter.doChar(static_cast<unsigned char>(value));
        else if constexpr (std::integral<T>)
            formatter.doInt(static_cast<std::int64_t>(value), std::signed_integral<T>);
        else if constexpr (std::floating_point<T>)
            formatter.doDouble(value);
        else
            formatter.doString(value);
    };
    (push(args), ...);
    return formatter.toString();
}

} // namespace vimo
