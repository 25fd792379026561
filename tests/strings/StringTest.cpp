#include "core/errors/ObjectErrors.h"
#include "strings/EncodedStrings.h"
#include "strings/StringEncoding.h"
#include "strings/encodings/CUTF8CharEncoding.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/TestText.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace vimo {
namespace {

using namespace std::string_literals;
using test::fromUTF8;

std::string bytesOf(const String& string, int extra = 0) {
    return {static_cast<const char*>(string->getData()), static_cast<std::size_t>(string->getByteLength() + extra)};
}

std::string repeat(const std::string& text, int times) {
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}

TEST(String, AbsentTextGivesTheNullStringOfItsEncoding) {
    const struct {
        String string;
        String null;
        std::uint32_t tag;
    } cases[] = {
        {String(), getNullUTF8String(), kUTF8Tag},
        {P<IString>(), getNullUTF8String(), kUTF8Tag},
        {static_cast<const char*>(nullptr), getNullUTF8String(), kUTF8Tag},
        {static_cast<const wchar_t*>(nullptr), getNullWCharString(), kUTF16Tag},
        {String::copyOf(static_cast<const char*>(nullptr)), getNullCPString(), kCodePageTag},
        {makeUTF16String(nullptr, 4), getNullUTF16String(), kUTF16Tag},
        {makeUTF32String(nullptr), getNullUTF32String(), kUTF32Tag},
        {makeWCharStringFromUTF8(nullptr), getNullWCharString(), kUTF16Tag},
        {toLatin1String(String()), getNullLatin1String(), kLatin1Tag},
    };
    for (const auto& [string, null, tag] : cases) {
        EXPECT_EQ(string.get(), null.get());
        EXPECT_TRUE(string->isNull() && string->isEmpty() && string->isTerminated());
        EXPECT_EQ(string->getEncodingTag(), tag);
    }
    for (const String& empty : {String::empty(), toUTF16String(String::empty()), makeWCharString(L"x", 0)})
        EXPECT_TRUE(empty->isEmpty() && !empty->isNull());
}

TEST(String, RefersToAdoptsOrCopiesItsText) {
    wchar_t buffer[] = L"abc";
    EXPECT_EQ(String(buffer)->getData(), buffer);
    EXPECT_TRUE(String(buffer)->isTerminated());

    const String view = makeWCharStringView(buffer, 2);
    const String copy = makeWCharString(buffer, 2);
    buffer[0] = L'x';
    EXPECT_EQ(view, L"xb");
    EXPECT_FALSE(view->isTerminated());
    EXPECT_EQ(bytesOf(copy, 2), "a\0b\0\0\0"s);
    EXPECT_EQ(bytesOf(view.toTerminated(), 2), "x\0b\0\0\0"s);
    EXPECT_EQ(copy.toTerminated().get(), copy.get());

    auto* const owned = new char[3]{'h', 'i', 0};
    const String adopted = adoptCodePageString(owned);
    EXPECT_EQ(adopted->getData(), owned);
    EXPECT_EQ(adopted, L"hi");
}

// A caller that knows only the numbers passes them: 1 adopts, 2 refers, and any other copies.
TEST(String, TakesItsModeAsANumber) {
    char text[] = "ab";
    for (const int mode : {0, 3, -1}) {
        const P<IString> copy = make<CUTF8String>(text, 2, -1, mode);
        EXPECT_NE(copy->getData(), text) << mode;
        EXPECT_TRUE(copy->isTerminated()) << mode;
    }
    EXPECT_EQ(make<CUTF8String>(text, 2, -1, 2)->getData(), text);
    auto* const owned = new char[3]{'h', 'i', 0};
    EXPECT_EQ(make<CUTF8String>(owned, -1, -1, 1)->getData(), owned);
}

TEST(String, IsTerminatedOnlyWhereItsLengthWasMeasuredOrItIsACopy) {
    const unsigned int units[] = {'a', 'b', 'c', 0};
    const struct {
        P<IString> string;
        int byteLength;
        bool terminated;
    } cases[] = {
        {make<CCPString>("abc", -1, -1, BufferMode::Refer), 3, true},
        {make<CCPString>("abc", 2, -1, BufferMode::Refer), 2, false},
        {make<CUTF8String>("abc", 2, -1, BufferMode::Refer), 2, false},
        {make<CUTF16String>(L"abc", 4, -1, BufferMode::Refer), 4, false},
        {make<CWCharString>(L"abc", -1, -1, BufferMode::Refer), 6, true},
        {make<CUTF32String>(units, 3, BufferMode::Refer), 12, false},
        {make<CUTF32String>(units, -1, BufferMode::Refer), 12, true},
        {make<CUTF32String>(units, 2, BufferMode::Copy), 8, true},
        {make<CLatin1String>("abc", 2, BufferMode::Refer), 2, false},
        {make<CLatin1String>("abc", -1, BufferMode::Refer), 3, true},
    };
    for (const auto& [string, byteLength, terminated] : cases) {
        SCOPED_TRACE(string->getEncoding()->getName() + (" " + std::to_string(byteLength)));
        EXPECT_EQ(string->getByteLength(), byteLength);
        const int unitSize = string->getEncoding()->getEncodedSize(0);
        EXPECT_EQ(string->getLength(), byteLength / unitSize);
        EXPECT_EQ(string->isTerminated(), terminated);
        // Whatever is handed to a C function has its terminator.
        const String handed = string->toTerminated();
        EXPECT_EQ(handed.get() == string.get(), terminated);
        EXPECT_EQ(bytesOf(handed, unitSize).substr(byteLength), std::string(unitSize, '\0'));
    }
}

TEST(String, ConvertsBetweenEncodings) {
    const String text = L"aΩ\U0001F600b";
    EXPECT_EQ(toUTF16String(text).get(), text.get());
    EXPECT_EQ(bytesOf(toUTF16String(text.substring(0, 1)), 2), "a\0\0\0"s);
    EXPECT_EQ(bytesOf(toUTF8String(text), 1), "aΩ\U0001F600b\0"s);
    EXPECT_EQ(bytesOf(toLatin1String(text)), "a??b");
    EXPECT_EQ(toCodePageString(text), L"ab");
    EXPECT_EQ(makeWCharStringFromUTF8("é\0x", 4), L"é");
    EXPECT_EQ(makeWCharStringFromUTF16(L"ab", 3), L"a");
}

TEST(String, Concatenates) {
    String text = "<" + String(L"a") + "\xE9" + L"Ω";
    text += text;
    const String& same = text;
    text = same;
    EXPECT_EQ(L">" + text, L"><aéΩ<aéΩ");
}

TEST(String, StepsThroughCharacters) {
    const String text = fromUTF8("aé\U0001F600");
    StringPos pos = text->getPosition(1);
    EXPECT_EQ(text->nextChar(pos), 0xE9);
    EXPECT_EQ(text->nextChar(pos), 0x1F600);
    EXPECT_EQ(text->nextChar(pos), 0);
    EXPECT_EQ(pos, (StringPos{3, 7}));
    EXPECT_EQ(text->prevChar(pos), 0x1F600);
    EXPECT_EQ(pos, (StringPos{2, 3}));
    EXPECT_EQ(text->advance(pos, -1), (StringPos{1, 1}));
    EXPECT_EQ(text->advance(pos, 2), StringPos::npos);
    EXPECT_EQ(text->getPosition(-1), StringPos::npos);
    EXPECT_EQ(text->getPosition(4), (StringPos{4, -1}));
    EXPECT_EQ(text->charAt(2), 0x1F600);
    EXPECT_EQ(text->charAt(StringPos{9, 1}), 0xE9);
    EXPECT_EQ(text->charAtChecked(StringPos{9, 1}), 0);
    EXPECT_EQ(text->charAtChecked(-1), 0);

    pos = {1, 1};
    EXPECT_THROW(String("ab")->prevChar(pos), CMethodNotImplementedError);
}

TEST(String, HashesAndComparesByCodePoints) {
    EXPECT_EQ(String("ab")->hashCode(), 0x372);
    EXPECT_EQ(String(L"abc")->hashCode(), 0x1B2F);
    const unsigned int largest[] = {0xFFFFFFFF, 0};
    EXPECT_EQ(String::copyOf(largest)->hashCode(), INT_MAX);
    EXPECT_EQ(String::copyOf(largest)->compare("A"), 1);
    EXPECT_EQ(String(L"\U00010000")->compare(L"\uFFFD"), 1);
    EXPECT_TRUE(String(L"Σ\U00010400")->equalsNoCase(L"σ\U00010428"));
    EXPECT_FALSE(String(L"Σ")->equalsNoCase(L"ς"));

    EXPECT_EQ(String("a")->compareTo(String(L"b").get()), -1);
    EXPECT_NE(String("a")->compareTo(make<CObject>().get()), 0);

    // Byte 80 is the euro sign in the code page, and only collation reads narrow text that way.
    EXPECT_EQ(String(L"€")->collate("\x80"), 0);
    EXPECT_FALSE(String(L"€")->equals("\x80"));
}

TEST(String, SetsCountCharactersAndRememberTheirSize) {
    TCharArray<wchar_t> set{L"\U0001F600-0123456789abcdefghijklmnopx"};
    int which = 0;
    EXPECT_EQ(String(L"\u0178\u0100x")->findFirstOf(set, 0, &which), (StringPos{2, 4}));
    EXPECT_EQ(which, 28);
    EXPECT_EQ(set.count, 30);

    const char* entries[] = {"b", "a"};
    TStringArray<const char*> list{entries, 1};
    EXPECT_EQ(String("ab")->findAny(list).index, 1);
    list.count = 0;
    EXPECT_EQ(String("ab")->findAny(list, 0, &which), StringPos::npos);
    EXPECT_EQ(which, -1);
}

TEST(String, SlicesShareAndKeepTheBytes) {
    String slice = fromUTF8(repeat("x", 500'000) + "end");
    const auto* const bytes = static_cast<const char*>(slice->getData());
    while (slice->getLength() > 3)
        slice = slice.substring(1);
    EXPECT_EQ(slice->getData(), bytes + 500'000);
    EXPECT_EQ(slice, L"end");
    EXPECT_FALSE(slice->isTerminated());
}

TEST(String, ResultsWithoutAChange) {
    const String text = L"ß1";
    EXPECT_EQ(text->replace("zz", "y").get(), text.get());
    EXPECT_EQ(text->toUpperCase().get(), text.get());
    EXPECT_NE(text.trim(' ').get(), text.get());

    const String nothing = String(L"  ").trim(' ');
    EXPECT_TRUE(nothing->isEmpty() && !nothing->isNull() && !nothing->isTerminated());
    EXPECT_EQ(nothing->getEncodingTag(), kLatin1Tag);
}

TEST(String, FallsBackToUTF8ForCharactersItsEncodingLacks) {
    const unsigned int beyondUnicode[] = {'<', 0x110000, '>', 0};
    const String unencodable = String::copyOf(beyondUnicode);
    const std::pair<String, const char*> cases[] = {
        {String("\xE9\xE9z")->splice(1, 1, L"Ω"), "éΩz"},
        {String("\xE9-a")->replace('a', U'Ω'), "é-Ω"},
        {String("\xB5m")->toUpperCase(), "\u039CM"},
        {String(L"a") + fromUTF8("\xED\xA0\x80"), "a\xED\xA0\x80"},
        {String(L"a") + unencodable, "a<>"},
        {String("a-a").replace("a", unencodable), "<>-<>"},
        {fromUTF8("\u0130").toLowerCase(), "i"},
    };
    for (const auto& [result, expected] : cases) {
        EXPECT_EQ(result->getEncodingTag(), kUTF8Tag) << expected;
        EXPECT_EQ(bytesOf(result), expected);
        EXPECT_EQ(result->getLength(), fromUTF8(expected)->getLength()) << expected;
    }
    EXPECT_EQ(bytesOf(makeLatin1String("a") + L"Ω"), "a?");
}

TEST(String, AnEmptyTextIsFoundButNeverCountedReplacedOrADelimiter) {
    const String text = "a,b";
    const char* entries[] = {"", ",", nullptr};
    TStringArray<const char*> list{entries};
    EXPECT_EQ(text->findAny(list, 3), (StringPos{3, 3}));
    EXPECT_EQ(text->find("", -1), StringPos::npos);
    EXPECT_EQ(text->count(""), 0);
    EXPECT_EQ(text->countAny(list), 1);
    EXPECT_EQ(text->replace("", "x").get(), text.get());
    EXPECT_EQ(String(text->replaceAny(list, "x")), L"axb");

    StringPos pos;
    EXPECT_EQ(String(text->nextToken(pos, "")), text);
    EXPECT_EQ(pos, StringPos::npos);
}

TEST(String, SkipsInvalidAndCutOffBytes) {
    const unsigned int units[] = {'a', 'b', 'c'};
    const String cases[] = {
        fromUTF8("\x80"
                 "a\x80\xC0"
                 "b\xE2\x82"),
        makeWCharString(L"a\xDC00"
                        L"b\xD800"),
        makeUTF16String(L"abc", 5),
        P<IString>(make<CString>(units, 11, -1, false, getNullUTF32String()->getEncoding().get(), BufferMode::Copy)),
    };
    for (const String& text : cases) {
        SCOPED_TRACE(text->getEncoding()->getName());
        EXPECT_EQ(text, L"ab");
        EXPECT_EQ(text + L"xy", L"abxy");
        EXPECT_EQ(text->findLast('b').index, 1);
        EXPECT_EQ(String(text->trimEnd('b')), L"a");
        EXPECT_EQ(text.replace("ab", "z"), L"z");
        StringPos end{2, text->getByteLength()};
        EXPECT_EQ(text->prevChar(end), 'b');
    }
    // A reader of whole units meets a terminator even behind half a unit.
    EXPECT_EQ(bytesOf(makeUTF16String(L"ab", 3), 3), "a\0b\0\0\0"s);
}

TEST(String, StaysInsideItsBytesForAnyPosition) {
    // The text lies between characters that no result may show.
    const String text = makeWCharStringView(L"####abc####" + 4, 3);
    const int values[] = {INT_MIN, -2, -1, 0, 2, 4, 6, 8, INT_MAX};
    for (const int first : values) {
        for (const int second : values) {
            StringPos pos{first, second};
            SCOPED_TRACE(testing::Message() << first << ", " << second);
            EXPECT_EQ(text->find('#', pos), StringPos::npos);
            EXPECT_EQ(text->findLast('#', pos), StringPos::npos);
            EXPECT_FALSE(text->startsWith("#", pos));
            EXPECT_NE(text->charAt(pos), '#');
            const String results[] = {text.substring(pos),
                                      text.substring(StringPos{1, 2}, pos),
                                      text.substring(first, second),
                                      text.splice(pos, first, "x"),
                                      text->splice(first, second, "x"),
                                      text.substring(text->advance(pos, second))};
            for (const String& result : results)
                EXPECT_EQ(bytesOf(result).find('#'), std::string::npos);
            EXPECT_NE(text->prevChar(pos), '#');
            EXPECT_NE(text->nextChar(pos), '#');
        }
    }
}

TEST(String, RefusesLengthsThatDoNotFit) {
    const String many = fromUTF8(repeat("a", 65'536));
    EXPECT_THROW(many.replace("a", many), COutOfmemoryException);
    EXPECT_THROW(makeWCharString(L"", 1 << 30), COutOfmemoryException);
    EXPECT_THROW(makeUTF32String(U"", 1 << 30), COutOfmemoryException);
    EXPECT_THROW(makeUTF8String("", -2), CInvalidArgError);
}

/// UTF-8 that counts the characters it decodes.
class CCountingEncoding final : public TCharEncoding<UTF8Codec> {
public:
    int decodeForward(std::uint32_t* codePoints, int max, int* count, const void* data, int length, int offset,
                      int* offsets) const override {
        const int end = TCharEncoding::decodeForward(codePoints, max, count, data, length, offset, offsets);
        decoded += *count;
        return end;
    }

    mutable std::int64_t decoded = 0;
};

TEST(StringCost, IsLinearEvenIfAListEntryNeverOccurs) {
    const auto work = [](int pieces) {
        const auto encoding = make<CCountingEncoding>();
        const std::string bytes = repeat("é,", pieces) + repeat("é", pieces);
        const auto text = make<CString>(bytes.c_str(), -1, -1, true, encoding.get(), BufferMode::Refer);
        const char* entries[] = {"never", ",", nullptr};
        TStringArray<const char*> list{entries};

        EXPECT_EQ(text->countAny(list), pieces);
        EXPECT_EQ(text->replaceAny(list, "")->getLength(), 2 * pieces);
        for (StringPos pos; text->nextTokenAny(pos, list);) {
        }
        return encoding->decoded;
    };
    EXPECT_LT(work(5000), 11 * work(500));
}

TEST(StringCost, ReadingAllocatesNothingAndBuildingOneBuffer) {
    const String text = fromUTF8(repeat("Some text, é. ", 20));
    const wchar_t* entries[] = {L"never", L",", nullptr};
    TStringArray<const wchar_t*> list{entries};
    TCharArray<char> set{",."};
    const auto read = [&] {
        return text->hashCode() + text->compareNoCase(L"some") + text->endsWith(text.get()) + text->countAny(list) +
               text->findLastOf(set).index + text->findNoCase('X').index + text->replace("never", "x")->getLength() +
               String()->getLength();
    };
    const auto allocationsOf = [](auto action) {
        int allocations = 0;
        const test::ImportPatch<malloc> counter(
            [&](std::size_t size) {
                ++allocations;
                return test::ImportPatch<malloc>::real(size);
            },
            GetModuleHandleW(L"libstdc++-6.dll"));
        action();
        return allocations;
    };

    read(); // Makes the singletons.
    EXPECT_EQ(allocationsOf(read), 0);
    // The buffer and the string object.
    EXPECT_EQ(allocationsOf([&] { text->splice(3, 4, L"Ω"); }), 2);
    EXPECT_EQ(allocationsOf([&] { text->replaceAny(list, L"longer"); }), 2);
    EXPECT_EQ(allocationsOf([&] { text->toUpperCase(); }), 2);
}

TEST(StringCost, SingletonsTakeNoLockAfterTheirFirstUse) {
    const auto use = [] {
        return String()->isNull() && String("a")->equals(L"a") && String::empty()->find('a') == StringPos::npos;
    };
    use();

    int locks = 0;
    const test::ImportPatch<EnterCriticalSection> counter([&](CRITICAL_SECTION* section) {
        ++locks;
        test::ImportPatch<EnterCriticalSection>::real(section);
    });
    EXPECT_TRUE(use());
    EXPECT_EQ(locks, 0);
}

/// A pointer to a virtual member function begins with one more than the function's byte offset in the table.
template <class Signature>
int tableIndexOf(Signature IString::*operation) {
    std::size_t offsetPlusOne = 0;
    std::memcpy(&offsetPlusOne, &operation, sizeof offsetPlusOne);
    return static_cast<int>((offsetPlusOne - 1) / sizeof(void*));
}

TEST(IString, KeepsTheSlotOrderThatTheHostReliesOn) {
    using Result = P<IString>;
    const std::pair<int, int> slots[] = {
        {9, tableIndexOf(&IString::hashCode)},
        {33, tableIndexOf<bool(const IString*, int, int) const>(&IString::equals)},
        {58, tableIndexOf<StringPos(int, StringPos) const>(&IString::find)},
        {85, tableIndexOf<StringPos(TCharArray<unsigned int>&, int, int*) const>(&IString::findFirstOf)},
        {104, tableIndexOf<StringPos(int, StringPos) const>(&IString::findLast)},
        {147, tableIndexOf<Result(int, int, const wchar_t*) const>(&IString::splice)},
        {175, tableIndexOf<int(int) const>(&IString::count)},
        {197, tableIndexOf<Result(int) const>(&IString::trimEndNoCase)},
        {231, tableIndexOf<Result(TCharArray<char>&, int) const>(&IString::replaceAnyOf)},
        {244, tableIndexOf(&IString::isNull)},
        {253, tableIndexOf(&IString::getByteLength)},
    };
    for (const auto& [slot, index] : slots)
        EXPECT_EQ(index - tableIndexOf(&IString::getPosition), slot);
}

} // namespace
} // namespace vimo
