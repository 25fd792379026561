#include "strings/Numbers.h"

#include "tests/support/ScopedLocale.h"
#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

TEST(Numbers, ReadsTheIntegerAtTheStart) {
    const std::tuple<const char*, int, std::int64_t, int> cases[] = {{"-12ab", 10, -12, 3},
                                                                     {"+7 ", 10, 7, 2},
                                                                     {"fFg", 16, 255, 2},
                                                                     {"1012", 2, 5, 3},
                                                                     {"zZ", 36, 1295, 2},
                                                                     {"4294967297", 10, 0x100000001, 10},
                                                                     {"-9223372036854775808", 10, INT64_MIN, 20},
                                                                     {"18446744073709551618", 10, 2, 20}};
    for (const auto& [text, radix, value, length] : cases) {
        int consumed = 0, consumed64 = 0;
        EXPECT_EQ(parseInt(text, &consumed, radix), static_cast<int>(value)) << text;
        EXPECT_EQ(parseInt64(toUTF16String(text), &consumed64, radix), value) << text;
        EXPECT_EQ(consumed, length) << text;
        EXPECT_EQ(consumed64, length) << text;
    }
    for (const char* text : {"", "-", " 1", "- 1", "--1", "a"})
        EXPECT_EQ(messageOf<CParseError>([&] { parseInt(text); }), "Error parsing integer.") << text;
}

TEST(Numbers, EachIntegerFormDecidesOnSignAndTrailingText) {
    using Parse = std::int64_t (*)(const String&);
    const struct {
        Parse parse;
        bool allowsSign, allowsRest;
    } forms[] = {{[](const String& s) -> std::int64_t { return parseDigits(s, nullptr, 16); }, false, true},
                 {[](const String& s) -> std::int64_t { return parseDigits64(s, nullptr, 16); }, false, true},
                 {[](const String& s) -> std::int64_t { return parseDigitsStrict(s, 16); }, false, false},
                 {[](const String& s) -> std::int64_t { return parseUInt64Strict(s, 16); }, false, false},
                 {[](const String& s) -> std::int64_t { return parseIntStrict(s, 16); }, true, false},
                 {[](const String& s) -> std::int64_t { return parseInt64Strict(s, 16); }, true, false}};
    for (const auto& form : forms) {
        SCOPED_TRACE(&form - forms);
        for (const auto& [text, allowed] :
             {std::pair("1f", true), {"+1f", form.allowsSign}, {"1fx", form.allowsRest}}) {
            if (allowed)
                EXPECT_EQ(form.parse(text), 31) << text;
            else
                EXPECT_THROW(form.parse(text), CParseError) << text;
        }
    }
    EXPECT_EQ(parseIntOr("-1f", 7, 16), -31);
    EXPECT_EQ(parseIntOr("1f", 7, 10), 7);
}

TEST(Numbers, ReadsTheDoubleAtTheStart) {
    const std::tuple<const wchar_t*, double, int> cases[] = {
        {L"1.5e3", 1500, 5},  {L"0", 0, 1},     {L"-.5x", -0.5, 3}, {L"+5.", 5, 3},
        {L"25E-2,", 0.25, 5}, {L"1d2", 100, 3}, {L"1中5", 1, 1}};
    for (const auto& [text, value, length] : cases) {
        int consumed = 0;
        EXPECT_EQ(parseDouble(text, &consumed), value) << utf8(text);
        EXPECT_EQ(consumed, length) << utf8(text);
    }
    for (const char* text : {"", " 1.5", "\t1", "abc", "-.e"})
        EXPECT_EQ(messageOf<CParseError>([&] { parseDouble(text); }), "Error parsing floating point value.") << text;
    EXPECT_EQ(parseDoubleStrict("1.5"), 1.5);
    EXPECT_THROW(parseDoubleStrict("1.5x"), CParseError);
}

TEST(Numbers, ReadsEitherDecimalPointUnderTheHostsLocale) {
    const ScopedLocale locale("German");
    EXPECT_EQ(parseDoubleStrict("-1.5"), -1.5);
    EXPECT_EQ(parseDoubleStrict("-1,5"), -1.5);
    EXPECT_EQ(parseDoubleStrict(doubleToString(2.25)), 2.25);
}

TEST(Numbers, WritesDecimalText) {
    EXPECT_EQ(intToString(INT32_MIN), L"-2147483648");
    EXPECT_EQ(int64ToString(-5'000'000'000), L"-5000000000");
    EXPECT_EQ(doubleToString(0.1), L"0.1");
    EXPECT_EQ(doubleToString(3.14159265), L"3.14159");
    EXPECT_EQ(doubleToString(1e20), L"1e+20");
}

TEST(Numbers, TellsATextOfDigits) {
    EXPECT_TRUE(isAllDigits("0123456789"));
    for (const char* text : {"", "-1", "1 ", "1a"})
        EXPECT_FALSE(isAllDigits(text)) << text;
}

} // namespace
} // namespace vimo::test
