#include "core/errors/ObjectErrors.h"
#include "core/win32/SystemCalls.h"
#include "core/win32/Windows.h"
#include "strings/StringEncoding.h"
#include "strings/encodings/CCPCharEncoding.h"
#include "strings/encodings/CLatin1CharEncoding.h"
#include "strings/encodings/CUTF16CharEncoding.h"
#include "strings/encodings/CUTF32CharEncoding.h"
#include "strings/encodings/CUTF8CharEncoding.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/TestText.h"

#include <atomic>
#include <vector>

namespace vimo::test {
namespace {

using namespace std::string_literals;
using ::testing::PrintToString;

template <class Encoding>
const ICharEncoding& the() {
    return *getGlobalObject<Encoding>();
}

TEST(CharEncoding, NamesItselfAndMeasuresTerminatedText) {
    const struct {
        const ICharEncoding& encoding;
        std::string_view tag, name;
        int maxCharSize, terminatedLength;
    } cases[] = {{the<CCPCharEncoding>(), "CDPG", "CodePage", 1, 1},
                 {the<CUTF8CharEncoding>(), "UTF8", "UTF-8", 4, 1},
                 {the<CUTF16CharEncoding>(), "UF16", "UTF-16", 4, 6},
                 {the<CUTF32CharEncoding>(), "UF32", "UTF-32", 4, 12},
                 {the<CLatin1CharEncoding>(), "LAT1", "Latin-1", 1, 1}};
    const char text[16] = "a\0\0bc\0\0\0\0\0d";
    for (const auto& c : cases) {
        const std::uint32_t tag = c.encoding.getTag();
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&tag), 4), c.tag);
        EXPECT_EQ(c.encoding.getName(), c.name);
        EXPECT_EQ(c.encoding.getMaxCharSize(), c.maxCharSize) << c.name;
        EXPECT_EQ(c.encoding.getTerminatedLength(text), c.terminatedLength) << c.name;
    }
}

TEST(CharEncoding, EncodesWhatItCanHoldAndOnlyWhereItFits) {
    const auto &u8 = the<CUTF8CharEncoding>(), &u16 = the<CUTF16CharEncoding>();
    const struct {
        const ICharEncoding& encoding;
        std::uint32_t codePoint;
        std::string bytes;
    } cases[] = {{u8, 0x7F, "\x7F"},
                 {u8, 0x80, "\xC2\x80"},
                 {u8, 0x7FF, "\xDF\xBF"},
                 {u8, 0x800, "\xE0\xA0\x80"},
                 {u8, 0xD800, "\xED\xA0\x80"},
                 {u8, 0xFFFF, "\xEF\xBF\xBF"},
                 {u8, 0x10000, "\xF0\x90\x80\x80"},
                 {u8, 0x10FFFF, "\xF4\x8F\xBF\xBF"},
                 {u8, 0x110000, ""},
                 {u16, 0x20AC, "\xAC\x20"},
                 {u16, 0x1F601, "\x3D\xD8\x01\xDE"},
                 {u16, 0xD800, ""},
                 {u16, 0xDFFF, ""},
                 {u16, 0x110000, ""},
                 {the<CUTF32CharEncoding>(), 0xFFFFFFFE, "\xFE\xFF\xFF\xFF"},
                 {the<CLatin1CharEncoding>(), 0xFF, "\xFF"},
                 {the<CLatin1CharEncoding>(), 0x100, "?"},
                 {the<CCPCharEncoding>(), 0, "\0"s},
                 {the<CCPCharEncoding>(), 0xE9, "\xE9"},
                 {the<CCPCharEncoding>(), 0x20AC, "\x80"},
                 {the<CCPCharEncoding>(), 0x0101, ""},
                 {the<CCPCharEncoding>(), 0xFF0F, ""},
                 {the<CCPCharEncoding>(), 0x4E2D, ""},
                 {the<CCPCharEncoding>(), 0x10041, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding.getName() + " "s + PrintToString(c.codePoint));
        const int size = static_cast<int>(c.bytes.size());
        EXPECT_EQ(c.encoding.getEncodedSize(c.codePoint), size);
        for (int room = 0; room < 8; ++room) {
            std::string buffer(9, '.');
            const std::string written = room >= size ? c.bytes : "";
            EXPECT_EQ(c.encoding.encode(c.codePoint, reinterpret_cast<std::uint8_t*>(buffer.data()), 1 + room, 1),
                      static_cast<int>(1 + written.size()));
            EXPECT_EQ(buffer, '.' + written + std::string(8 - written.size(), '.'));
        }
    }
}

struct Char {
    int start;
    int end;
    std::uint32_t codePoint;
};

struct Sample {
    const ICharEncoding& encoding;
    std::string bytes;
    std::vector<Char> chars;
    std::string beyond = {}; ///< Would complete a cut-off character, if anything read past the end.
};

std::vector<Sample> samples() {
    const auto &u8 = the<CUTF8CharEncoding>(), &u16 = the<CUTF16CharEncoding>();
    return {
        {u8, "", {}},
        {u8, "aé€😁", {{0, 1, 'a'}, {1, 3, 0xE9}, {3, 6, 0x20AC}, {6, 10, 0x1F601}}},
        {u8, "\xC0\x80\xC1\x81\xED\xA0\x80\xE0\x80\xA0", {{2, 4, 'A'}, {4, 7, 0xD800}, {7, 10, ' '}}},
        {u8, "\xF4\x90\x80\x80z\x80\xF8\xE2y\xE2\x82", {{4, 5, 'z'}, {8, 9, 'y'}}, "\xAC"},
        {u16, "A\0\0\xDC\0\xD8\x3D\xD8\x01\xDE\xAC\x20"s, {{0, 2, 'A'}, {6, 10, 0x1F601}, {10, 12, 0x20AC}}},
        {u16, "A\0\x3D\xD8\x01"s, {{0, 2, 'A'}}, "\xDE"},
        {the<CUTF32CharEncoding>(), "\xFF\xFF\xFF\xFFz\0\0\0y\0\0"s, {{0, 4, 0xFFFFFFFF}, {4, 8, 'z'}}},
        {the<CLatin1CharEncoding>(), "\0\x80\xFF"s, {{0, 1, 0}, {1, 2, 0x80}, {2, 3, 0xFF}}},
        {the<CCPCharEncoding>(), "az", {{0, 1, 'a'}, {1, 2, 'z'}}},
    };
}

TEST(CharEncoding, WalksForwardOverTheValidCharactersOnly) {
    for (const auto& [encoding, bytes, chars, beyond] : samples()) {
        SCOPED_TRACE(encoding.getName() + PrintToString(bytes));
        const std::string memory = bytes + beyond;
        const char* data = memory.data();
        const int length = static_cast<int>(bytes.size());

        std::uint32_t batch[8] = {}, codePoint = 0;
        int offsets[8] = {}, count = -1, offset = 0, index = 0;
        const int end = encoding.decodeForward(batch, 8, &count, data, length, 0, offsets);
        for (const Char& ch : chars) {
            EXPECT_EQ(batch[index], ch.codePoint);
            EXPECT_EQ(offsets[index], offset);
            EXPECT_EQ(encoding.getOffsetOfChar(data, length, index), offset);
            EXPECT_EQ(encoding.countChars(data, length, offset), std::ssize(chars) - index++);
            EXPECT_EQ(encoding.findValidChar(data, length, offset), ch.start);
            EXPECT_EQ(encoding.getCharSizeAt(data, length, offset), offset == ch.start ? ch.end - ch.start : -1);
            EXPECT_EQ(encoding.decodeAt(&codePoint, data, length, offset), offset == ch.start ? ch.end : -1);
            offset = encoding.decodeNextValid(&codePoint, data, length, offset);
            EXPECT_EQ(offset, ch.end);
            EXPECT_EQ(codePoint, ch.codePoint);
        }
        EXPECT_EQ(count, index);
        EXPECT_EQ(end, offset);
        EXPECT_EQ(encoding.getOffsetOfChar(data, length, index), offset);
        EXPECT_EQ(encoding.getOffsetOfChar(data, length, index + 1), -1);
        EXPECT_EQ(encoding.getOffsetOfChar(data, length, 0x40000000), -1);
        for (const int outside : {offset, -1}) {
            EXPECT_EQ(encoding.decodeAt(&codePoint, data, length, outside), -1);
            EXPECT_EQ(encoding.decodeNextValid(&codePoint, data, length, outside), -1);
            EXPECT_EQ(encoding.findValidChar(data, length, outside), -1);
        }
    }
}

TEST(CharEncoding, WalksBackwardOverTheSameCharacters) {
    for (const auto& [encoding, bytes, chars, beyond] : samples()) {
        if (encoding.getTag() == kCodePageTag)
            continue;
        SCOPED_TRACE(encoding.getName() + PrintToString(bytes));
        const std::string memory = bytes + beyond;
        const char* data = memory.data();
        const int length = static_cast<int>(bytes.size());
        EXPECT_TRUE(encoding.canDecodeBackward());

        std::uint32_t batch[8] = {}, codePoint = 0;
        int offsets[8] = {}, count = -1, offset = length, index = 0;
        const int start = encoding.decodeBackward(batch, 8, &count, data, length, length, offsets);
        for (auto ch = chars.rbegin(); ch != chars.rend(); ++ch, ++index) {
            EXPECT_EQ(batch[index], ch->codePoint);
            EXPECT_EQ(offsets[index], ch->start);
            EXPECT_EQ(encoding.getPreviousCharOffset(data, length, ch->end), ch->start);
            EXPECT_EQ(encoding.decodeBefore(&codePoint, data, length, ch->end), ch->start);
            EXPECT_EQ(codePoint, ch->codePoint);
            offset = encoding.decodePreviousValid(&codePoint, data, length, offset);
            EXPECT_EQ(offset, ch->start);
        }
        EXPECT_EQ(count, index);
        EXPECT_EQ(start, offset);
        EXPECT_EQ(encoding.decodePreviousValid(&codePoint, data, length, offset), -1);
        EXPECT_EQ(encoding.getPreviousCharOffset(data, length, offset), -1);
    }
}

TEST(CharEncoding, BatchesStopAtTheirLimit) {
    const ICharEncoding& encoding = the<CUTF8CharEncoding>();
    std::uint32_t batch[3] = {};
    int count = -1;
    EXPECT_EQ(encoding.decodeForward(batch, 0, &count, "aéb", 4, 1, nullptr), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(encoding.decodeForward(batch, 2, &count, "aéb", 4, 0, nullptr), 3);
    EXPECT_EQ(encoding.decodeBackward(batch, 2, &count, "aéb", 4, 4, nullptr), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(batch[2], 0u);
}

TEST(CharEncoding, LooksBackFromBehindOrInsideABrokenCharacter) {
    const auto &u8 = the<CUTF8CharEncoding>(), &u16 = the<CUTF16CharEncoding>();
    std::uint32_t codePoint = 0;
    EXPECT_EQ(u8.decodeBefore(&codePoint, "A\x80", 2, 2), -1);
    EXPECT_EQ(u8.getPreviousCharOffset("A\x80", 2, 2), 0);
    EXPECT_EQ(u8.decodePreviousValid(&codePoint, "A€", 4, 3), 0);

    EXPECT_EQ(u16.decodeBefore(&codePoint, L"A\xDC00", 4, 4), -1);
    EXPECT_EQ(u16.getPreviousCharOffset(L"A\xDC00", 4, 4), 0);
    EXPECT_EQ(u16.getPreviousCharOffset(L"A\xD800", 4, 4), 2);
    EXPECT_EQ(u16.decodeBefore(&codePoint, L"A\xD800", 4, 4), 2);
    EXPECT_EQ(codePoint, 0xD800u);
    EXPECT_EQ(u16.decodePreviousValid(&codePoint, L"A😁", 6, 4), 2);
    EXPECT_EQ(codePoint, 0x1F601u);
}

TEST(CharEncoding, CodePageDecodesAsWindowsDoesAndOnlyForward) {
    const ICharEncoding& encoding = the<CCPCharEncoding>();
    std::uint32_t codePoint = 0;
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        wchar_t expected = 0;
        const bool isChar = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, &byte, 1, &expected, 1) == 1;
        EXPECT_EQ(win32::ansiCharToWide(byte), isChar ? expected : L'\0');
        EXPECT_EQ(encoding.decodeAt(&codePoint, &byte, 1, 0), isChar ? 1 : -1);
        if (isChar) {
            EXPECT_EQ(codePoint, expected);
        }
    }

    int count = 0;
    EXPECT_FALSE(encoding.canDecodeBackward());
    EXPECT_THROW(encoding.getPreviousCharOffset("a", 1, 1), CMethodNotImplementedError);
    EXPECT_THROW(encoding.decodeBefore(&codePoint, "a", 1, 1), CMethodNotImplementedError);
    EXPECT_THROW(encoding.decodePreviousValid(&codePoint, "a", 1, 1), CMethodNotImplementedError);
    EXPECT_THROW(encoding.decodeBackward(&codePoint, 1, &count, "a", 1, 1, nullptr), CMethodNotImplementedError);
}

/// Has the library learn the ANSI code page anew as it begins and as it ends, so that what it learnt under a patch of
/// Windows is forgotten with the patch. As the first and the last member of a patching class, it covers all of them.
struct ForgetsTheCodePage {
    ForgetsTheCodePage() { win32::forgetANSICodePage(); }
    ForgetsTheCodePage(const ForgetsTheCodePage&) = delete;
    ForgetsTheCodePage& operator=(const ForgetsTheCodePage&) = delete;
    ~ForgetsTheCodePage() { win32::forgetANSICodePage(); }
};

/// Makes the process's ANSI code page another one, for the calls that the library makes.
class ScopedANSICodePage {
public:
    explicit ScopedANSICodePage(UINT codePage) : m_codePage(codePage) {}

    /// How often the library has asked what the code page is.
    int getQuestions() const { return m_questions; }

private:
    UINT to(UINT codePage) const { return codePage == CP_ACP ? m_codePage : codePage; }

    const ForgetsTheCodePage m_forgetsFirst;
    const UINT m_codePage;
    std::atomic<int> m_questions = 0;
    const ImportPatch<GetCPInfoExW> m_info{[this](UINT codePage, DWORD flags, CPINFOEXW* info) {
        ++m_questions;
        return ImportPatch<GetCPInfoExW>::real(to(codePage), flags, info);
    }};
    const ImportPatch<MultiByteToWideChar> m_decode{
        [this](UINT codePage, DWORD flags, LPCCH bytes, int size, LPWSTR units, int room) {
            return ImportPatch<MultiByteToWideChar>::real(to(codePage), flags, bytes, size, units, room);
        }};
    const ImportPatch<WideCharToMultiByte> m_encode{[this](UINT codePage, DWORD flags, LPCWCH units, int count,
                                                           LPSTR bytes, int room, LPCCH fallback, LPBOOL usedFallback) {
        return ImportPatch<WideCharToMultiByte>::real(to(codePage), flags, units, count, bytes, room, fallback,
                                                      usedFallback);
    }};
    const ForgetsTheCodePage m_forgetsLast;
};

std::string bytesOf(const String& text) {
    return {static_cast<const char*>(text->getData()), static_cast<std::size_t>(text->getByteLength())};
}

TEST(CharEncoding, CodePageTextMakesTheRoundTrip) {
    const struct {
        UINT codePage;
        int maxCharSize;
        std::string text, bytes;
    } cases[] = {{1252, 1, "€/é", "\x80/\xE9"},
                 {1252, 1, "ā😀", ""},
                 {932, 2, "aあ\u30FB漢ｱ", "a\x82\xA0\x81\x45\x8A\xBF\xB1"},
                 {932, 2, "éā😀", ""},
                 {65001, 4, "aé€😀", "aé€😀"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        const ScopedANSICodePage codePage(c.codePage);
        EXPECT_EQ(the<CCPCharEncoding>().getMaxCharSize(), c.maxCharSize);
        const String text = fromUTF8(c.text);
        const bool isWhole = !c.bytes.empty();
        EXPECT_EQ(bytesOf(toCodePageString(text)), c.bytes);
        EXPECT_EQ(CException(text).what(), c.bytes);
        if (isWhole) {
            const String decoded = makeCodePageString(c.bytes.data(), static_cast<int>(c.bytes.size()));
            EXPECT_EQ(utf8(decoded), c.text);
            EXPECT_EQ(decoded->getLength(), text->getLength());
        }
    }
}

TEST(CharEncoding, CodePageTextAsksWhatTheCodePageIsOnce) {
    for (const UINT page : {1252u, 932u, 65001u}) {
        SCOPED_TRACE(page);
        const ScopedANSICodePage codePage(page);
        const String text = fromUTF8(std::string(1000, 'a') + "é€あ😀" + std::string(1000, 'a'));
        const std::string bytes = bytesOf(toCodePageString(text));
        makeCodePageString(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_LE(codePage.getQuestions(), 1);
    }
}

TEST(CharEncoding, CodePageSkipsWhatFormsNoCharacter) {
    const ScopedANSICodePage codePage(932);
    const std::pair<std::string, std::string> cases[] = {
        {"\x82\xA0", "あ"}, {"\x82 a", " a"}, {"a\x82", "a"}, {"\xA0", "\uF8F0"}};
    for (const auto& [bytes, text] : cases) {
        const String decoded = makeCodePageString(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(utf8(decoded), text) << PrintToString(bytes);
        EXPECT_EQ(decoded->getLength(), fromUTF8(text)->getLength()) << PrintToString(bytes);
    }
}

TEST(CharEncoding, CodePageSkipsAByteThatWindowsCannotDecode) {
    // Some code pages leave bytes undefined; taken for U+0000, such a byte would cut a file name short.
    const ForgetsTheCodePage before;
    const ImportPatch<MultiByteToWideChar> undefined{
        [](UINT codePage, DWORD flags, LPCCH bytes, int size, LPWSTR units, int room) {
            if (size == 1 && bytes[0] == '\x81') {
                SetLastError(ERROR_NO_UNICODE_TRANSLATION);
                return 0;
            }
            return ImportPatch<MultiByteToWideChar>::real(codePage, flags, bytes, size, units, room);
        }};
    const ForgetsTheCodePage after;
    const std::pair<std::string, std::string> cases[] = {{"a\x81z", "az"}, {"\x81", ""}, {"\x81\xE9\x81", "é"}};
    for (const auto& [bytes, text] : cases) {
        const String decoded = makeCodePageString(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(utf8(decoded), text) << PrintToString(bytes);
        EXPECT_EQ(decoded->getLength(), fromUTF8(text)->getLength()) << PrintToString(bytes);
    }
}

} // namespace
} // namespace vimo::test
