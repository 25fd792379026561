#include "strings/CStringFormat.h"

#include "core/errors/ObjectErrors.h"
#include "tests/support/TestText.h"

#include <climits>

namespace vimo::test {
namespace {

template <class... Args>
std::string formatted(const char* format, const Args&... args) {
    return utf8(formatString(format, args...));
}

template <class... Args>
std::string failure(const char* format, const Args&... args) {
    return messageOf<CInvalidArgError>([&] { formatString(format, args...); });
}

std::string complaint(const std::string& method, const std::string& text) {
    return "An invalid argument was passed to method 'CStringFormat::" + method + "' of 'unknown object': " + text;
}

TEST(StringFormat, FormatsIntegers) {
    const std::tuple<const char*, std::int64_t, const char*> cases[] = {{"%d", 0, "0"},
                                                                        {"%u", -1, "-1"},
                                                                        {"%i", INT64_MIN, "-9223372036854775808"},
                                                                        {"%x", -1, "ffffffffffffffff"},
                                                                        {"%#X", 255, "0XFF"},
                                                                        {"%#x", 0, "0x0"},
                                                                        {"%#o", 8, "010"},
                                                                        {"%#d", 8, "8"},
                                                                        {"%#6x", 255, "  0xff"},
                                                                        {"%#06x", 255, "0x00ff"},
                                                                        {"%.d", 0, ""},
                                                                        {"%5.3d", 7, "  007"},
                                                                        {"%5d", -42, "   -42"},
                                                                        {"%05d", -42, "-00042"},
                                                                        {"%-05d|", 42, "42   |"},
                                                                        {"% d", 1, " 1"},
                                                                        {"%+-0# 3d", 1, "+1  "},
                                                                        {"%+x", 1, "1"},
                                                                        {"%I64d", 1, "1"},
                                                                        {"%lld", 1, "1"},
                                                                        {"%hhd", 300, "300"},
                                                                        {"%%%zd%% done", 100, "%100% done"},
                                                                        {"%.1f", -3, "-3.0"},
                                                                        {"%c", 65, "A"}};
    for (const auto& [format, value, expected] : cases)
        EXPECT_EQ(formatted(format, value), expected) << format;
    EXPECT_EQ(formatted("%+d %g", UINT64_MAX, UINT64_MAX), "18446744073709551615 1.84467e+19");
}

TEST(StringFormat, FormatsDoublesCharactersAndStrings) {
    EXPECT_EQ(formatted("%f|%+08.2f|%-10.1E|%g", 1.5, 1.5, 1500.0, 1e20), "1.500000|+0001.50|1.5E+03   |1e+20");
    EXPECT_EQ(formatted("%f", -1e308).size(), 317u);
    EXPECT_EQ(formatted("%5c|%-3C|%2c|%d", 'A', 'B', 0x1F601, '\xE9'), "    A|B  | 😁|233");
    EXPECT_EQ(formatted("%5.2s|%4.2s|%05s|%-05S|%s|", "abcdef", "ab", "ab", "ab", String()), "ab|  ab|000ab|ab000||");
}

TEST(StringFormat, LosesNoCharacterWhateverTheEncodings) {
    EXPECT_EQ(utf8(formatString(makeLatin1String("\xE4 %3s %.2s"), L"中😁", fromUTF8("€😁x"))), "ä  中😁 €😁");
}

TEST(StringFormat, TakesWidthAndPrecisionFromArguments) {
    EXPECT_EQ(formatted("%*d|%*d|%*.*f|%*s", 6, 42, -6, 42, 6, 1, 2.5, '\3', "a"), "    42|42|   2.5|  a");
    EXPECT_EQ(formatted("%.*s", INT_MAX, "all"), "all");

    EXPECT_EQ(formatted("%*g", 100'000, 1.5), std::string(99'997, ' ') + "1.5");
    EXPECT_EQ(formatted("%.*f", 100'000, 1.5), "1.5" + std::string(99'999, '0'));
    const int widerThanTheStack = CStringFormat::kMaxFieldSize;
    EXPECT_TRUE(formatted("%-*g", widerThanTheStack, 1e20) == "1e+20" + std::string(widerThanTheStack - 5, ' '));
    EXPECT_THROW(formatString("%*f", INT_MAX, 1.5), CInvalidArgError);
    EXPECT_THROW(formatString("%.*f", INT_MAX, 1.5), CInvalidArgError);
    EXPECT_THROW(formatString("%.*d", INT_MAX, 1), CInvalidArgError);
    EXPECT_THROW(formatString("%99999999999999999999c", 'a'), CInvalidArgError);
}

TEST(StringFormat, RejectsBadFormatsAndArguments) {
    for (const std::string format : {"%F", "%I32d", "%n", "a%", "%5", "%llld"})
        EXPECT_EQ(failure(format.c_str()),
                  complaint("goToNextFormatField", "invalid format string in '" + format + "'"));
    EXPECT_EQ(failure("%++++++d"), complaint("goToNextFormatField", "too many field flags specified in '%++++++d'"));
    EXPECT_EQ(failure("%*f", 1.0), complaint("doDouble", "expected integer value (field width) in '%*f'"));
    EXPECT_EQ(failure("%.*s", "a"), complaint("doString", "expected integer value (field precision) in '%.*s'"));

    const std::string mismatch = "argument does not match the field's format specification for ";
    EXPECT_EQ(failure("%s", 1), complaint("doInt", mismatch + "'%s'"));
    EXPECT_EQ(failure("%d", 1, 2), complaint("doInt", mismatch + "'%d'"));
    EXPECT_EQ(failure("%d", 1.0), complaint("doDouble", mismatch + "'%d'"));
    EXPECT_EQ(failure("%f", 'a'), complaint("doChar", mismatch + "'%f'"));
    EXPECT_EQ(failure("%c", "a"), complaint("doString", mismatch + "'%c'"));
}

TEST(StringFormat, GivesItsResultOnlyWhenEveryFieldIsFilled) {
    CStringFormat format("%d %d");
    format.doInt(1, true);
    EXPECT_EQ(messageOf<CInvalidObjectStateError>([&] { format.toString(); }),
              "The object is in an invalid state (unknown object): CStringFormat: not all parameters have been pushed "
              "in yet..");
    format.doInt(2, true);
    EXPECT_EQ(format.getDescription(), L"1 2");
}

} // namespace
} // namespace vimo::test
