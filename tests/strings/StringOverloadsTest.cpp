// Every overload of IString against std::u32string, in every encoding, with every kind of argument, exact and folded.

#include "strings/StringEncoding.h"
#include "tests/support/TestText.h"

#include <algorithm>
#include <random>
#include <vector>

/// Calls an operation of the subject, or its NoCase twin.
#define CALL(operation, ...) (m_folded ? m_subject->operation##NoCase(__VA_ARGS__) : m_subject->operation(__VA_ARGS__))

namespace vimo {
namespace {

using Text = std::u32string;
using Texts = std::vector<Text>;
constexpr auto kNone = Text::npos;

Text charsOf(const String& string) {
    Text chars;
    for (StringPos pos; pos.index < string->getLength();)
        chars += static_cast<char32_t>(string->nextChar(pos));
    return chars;
}

String stringOf(const Text& chars) {
    return makeUTF32String(chars.data(), static_cast<int>(chars.size()));
}

/// A text as each kind of argument; its characters are all in Latin-1.
struct Argument {
    explicit Argument(const Text& chars)
        : wide(chars.begin(), chars.end()), narrow(chars.begin(), chars.end()), string(toUTF8String(stringOf(chars))) {}

    void forEachKind(auto check) const {
        check(wide.c_str());
        check(narrow.c_str());
        check(static_cast<const IString*>(string.get()));
    }

    const wchar_t* like(const wchar_t*) const { return wide.c_str(); }
    const char* like(const char*) const { return narrow.c_str(); }
    const IString* like(const IString*) const { return string.get(); }

    std::wstring wide;
    std::string narrow;
    String string;
};

void forEachListKind(const Texts& texts, auto check) {
    const std::vector<Argument> arguments(texts.begin(), texts.end());
    arguments.front().forEachKind([&]<class Entry>(Entry kind) {
        std::vector<Entry> entries;
        entries.reserve(arguments.size() + 1);
        for (const Argument& argument : arguments)
            entries.push_back(argument.like(kind));
        entries.push_back(nullptr);
        TStringArray<Entry> list{entries.data()};
        check(list, kind);
    });
}

void forEachSetKind(const Text& chars, auto check) {
    const auto checkAs = [&]<class Char>(Char) {
        std::vector<Char> elements(chars.begin(), chars.end());
        elements.push_back(0);
        TCharArray<Char> set{elements.data()};
        check(set);
    };
    checkAs(wchar_t{});
    checkAs(char{});
    checkAs(0u);
}

Texts eachCharOf(const Text& set) {
    Texts texts;
    for (const char32_t ch : set)
        texts.emplace_back(1, ch);
    return texts;
}

struct Encoding {
    const char* name;
    String (*convert)(const String&);
};

void PrintTo(const Encoding& encoding, std::ostream* out) {
    *out << encoding.name;
}

class StringOverloads : public testing::TestWithParam<Encoding> {
protected:
    struct Hit {
        int index = -1;
        int which = -1;
    };

    /// Runs a check on many subjects, some longer than a few of the cursor's blocks.
    void forEachSubject(auto check) {
        for (int round = 0; round < 200 && !HasFailure(); ++round) {
            m_folded = round % 2;
            m_chars = randomText(0, round % 4 < 2 ? 6 : 70);
            m_subject = GetParam().convert(stringOf(m_chars));
            m_start = randomInt(0, m_subject->getLength());
            SCOPED_TRACE(testing::PrintToString(m_subject) + (m_folded ? " folded" : "") + " from " +
                         std::to_string(m_start));
            check();
        }
    }

    void forEachStartKind(int index, auto check) {
        check(index);
        check(m_subject->getPosition(index));
    }

    int randomInt(int min, int max) { return min + static_cast<int>(m_random() % (max - min + 1)); }

    Text randomText(int minLength, int maxLength) {
        Text text(randomInt(minLength, maxLength), 0);
        std::ranges::generate(text, [&] { return U"aAbéÉ"[randomInt(0, 4)]; });
        return text;
    }

    /// A piece of the subject, often with the case of one character changed.
    Text pieceOfSubject(int from, int length) {
        Text piece = m_chars.substr(from, length);
        if (!piece.empty() && randomInt(0, 1))
            piece[randomInt(0, static_cast<int>(piece.size()) - 1)] ^= 0x20;
        return piece;
    }

    Text fold(Text text) const {
        if (m_folded)
            std::ranges::for_each(text, [](char32_t& ch) { ch |= 0x20; });
        return text;
    }

    Hit findFirst(const Texts& texts, int from) const {
        Hit best;
        for (int i = 0; i < std::ssize(texts); ++i) {
            const int at = static_cast<int>(fold(m_chars).find(fold(texts[i]), from));
            if (at != -1 && (best.index == -1 || at < best.index))
                best = {at, i};
        }
        return best;
    }

    Hit findLast(const Texts& texts, int limit) const {
        Hit best;
        for (int i = 0; i < std::ssize(texts); ++i) {
            if (const int at = static_cast<int>(fold(m_chars).rfind(fold(texts[i]), limit)); at > best.index)
                best = {at, i};
        }
        return best;
    }

    /// The pieces between the occurrences, each with the index of the text that ends it.
    std::vector<std::pair<Text, int>> split(const Texts& texts) const {
        std::vector<std::pair<Text, int>> pieces;
        for (int from = 0;;) {
            const Hit hit = findFirst(texts, from);
            pieces.emplace_back(m_chars.substr(from, hit.index == -1 ? kNone : hit.index - from), hit.which);
            if (hit.index == -1)
                return pieces;
            from = hit.index + static_cast<int>(texts[hit.which].size());
        }
    }

    int countOf(const Texts& texts) const { return static_cast<int>(split(texts).size()) - 1; }

    Text replaced(const Texts& texts, const Text& with) const {
        Text result;
        for (const auto& [piece, which] : split(texts))
            result += which == -1 ? piece : piece + with;
        return result;
    }

    void expectHit(StringPos found, Hit hit, const int* which = nullptr) const {
        EXPECT_EQ(found.index, hit.index);
        EXPECT_EQ(found.offset, m_subject->getPosition(hit.index).offset);
        if (which) {
            EXPECT_EQ(*which, hit.which);
        }
    }

    void expectBuilt(const String& result, const Text& chars) const {
        EXPECT_EQ(charsOf(result), chars);
        EXPECT_EQ(result->getEncodingTag(), m_subject->getEncodingTag());
        EXPECT_EQ(result->getByteLength(), GetParam().convert(stringOf(chars))->getByteLength());
        EXPECT_TRUE(result->isTerminated());
        EXPECT_EQ(static_cast<const char*>(result->getData())[result->getByteLength()], 0);
    }

    void expectTokens(const Texts& delimiters, auto next, const int* which = nullptr) const {
        StringPos pos;
        for (const auto& [piece, delimiter] : split(delimiters)) {
            const P<IString> token = next(pos);
            ASSERT_TRUE(token);
            EXPECT_EQ(charsOf(token), piece);
            EXPECT_EQ(which ? *which : delimiter, delimiter);
        }
        EXPECT_EQ(pos, StringPos::npos);
        EXPECT_FALSE(next(pos));
    }

    std::mt19937 m_random;
    Text m_chars;
    String m_subject;
    int m_start = 0;
    bool m_folded = false;
};

int sign(int value) {
    return (value > 0) - (value < 0);
}

TEST_P(StringOverloads, Compare) {
    forEachSubject([&] {
        const Text text = pieceOfSubject(m_start, randomInt(0, 1) ? -1 : randomInt(0, 20)) + randomText(0, 1);
        const int count = randomInt(0, 1) ? -1 : randomInt(0, 20);
        const Text rest = fold(m_chars.substr(m_start));
        const int order = sign(rest.substr(0, count).compare(fold(text).substr(0, count)));
        Argument(text).forEachKind([&](auto argument) {
            forEachStartKind(m_start, [&](auto start) {
                EXPECT_EQ(CALL(compare, argument, start, count), order);
                EXPECT_EQ(CALL(equals, argument, start, count), order == 0);
                EXPECT_EQ(CALL(startsWith, argument, start), rest.starts_with(fold(text)));
            });
            EXPECT_EQ(CALL(endsWith, argument), fold(m_chars).ends_with(fold(text)));
            // The C locale collates by value.
            EXPECT_EQ(CALL(collate, argument), sign(fold(m_chars).compare(fold(text))));
        });
    });
}

TEST_P(StringOverloads, Search) {
    forEachSubject([&] {
        const int limit = randomInt(0, 2) ? m_start : -1;
        const Text text = randomInt(0, 1) ? randomText(0, 2) : pieceOfSubject(randomInt(0, m_start), randomInt(1, 40));
        const Text one = randomText(1, 1);
        const Text set = randomText(0, 3);
        const Texts texts = {randomText(3, 4), text, randomText(2, 3)};
        int which = -2;

        forEachStartKind(m_start, [&](auto start) {
            expectHit(CALL(find, one[0], start), findFirst({one}, m_start));
            Argument(text).forEachKind(
                [&](auto argument) { expectHit(CALL(find, argument, start), findFirst({text}, m_start)); });
            forEachListKind(texts, [&](auto& list, auto) {
                expectHit(CALL(findAny, list, start, &which), findFirst(texts, m_start), &which);
            });
            forEachSetKind(set, [&](auto& chars) {
                expectHit(CALL(findFirstOf, chars, start, &which), findFirst(eachCharOf(set), m_start), &which);
            });
        });
        forEachStartKind(limit, [&](auto start) {
            expectHit(CALL(findLast, one[0], start), findLast({one}, limit));
            Argument(text).forEachKind(
                [&](auto argument) { expectHit(CALL(findLast, argument, start), findLast({text}, limit)); });
            forEachListKind(texts, [&](auto& list, auto) {
                expectHit(CALL(findLastAny, list, start, &which), findLast(texts, limit), &which);
            });
            forEachSetKind(set, [&](auto& chars) {
                expectHit(CALL(findLastOf, chars, start, &which), findLast(eachCharOf(set), limit), &which);
            });
        });
    });
}

TEST_P(StringOverloads, SliceAndSplice) {
    forEachSubject([&] {
        const int count = randomInt(-1, m_subject->getLength() - m_start);
        const int end = count == -1 ? -1 : m_start + count;
        const Text piece = m_chars.substr(m_start, count);
        EXPECT_EQ(charsOf(m_subject.substring(m_start, end)), piece);
        EXPECT_EQ(m_subject.substring(m_subject->getPosition(m_start), m_subject->getPosition(end)), stringOf(piece));

        const Text text = randomText(0, 20);
        Argument(text).forEachKind([&](auto argument) {
            expectBuilt(m_subject->append(argument), m_chars + text);
            expectBuilt(m_subject->prepend(argument), text + m_chars);
            forEachStartKind(m_start, [&](auto start) {
                expectBuilt(m_subject->splice(start, count, argument), Text(m_chars).replace(m_start, count, text));
            });
        });
    });
}

TEST_P(StringOverloads, TokenizeCountAndReplace) {
    forEachSubject([&] {
        const Text text = randomText(1, 2);
        const Text one = randomText(1, 1);
        const Text set = randomText(0, 3);
        const Texts texts = {randomText(2, 4), randomText(1, 3), randomText(2, 3)};
        const Text withChars = randomText(0, 3);
        const Argument with(withChars);
        int which = -2;

        expectTokens({one}, [&](StringPos& pos) { return CALL(nextToken, pos, one[0]); });
        EXPECT_EQ(CALL(count, one[0]), countOf({one}));
        expectBuilt(CALL(replace, one[0], U'Ü'), replaced({one}, U"Ü"));

        Argument(text).forEachKind([&](auto argument) {
            expectTokens({text}, [&](StringPos& pos) { return CALL(nextToken, pos, argument); });
            EXPECT_EQ(CALL(count, argument), countOf({text}));
            expectBuilt(CALL(replace, argument, with.like(argument)), replaced({text}, withChars));
        });
        forEachListKind(texts, [&](auto& list, auto kind) {
            const auto next = [&](StringPos& pos) { return CALL(nextTokenAny, pos, list, &which); };
            expectTokens(texts, next, &which);
            EXPECT_EQ(CALL(countAny, list), countOf(texts));
            expectBuilt(CALL(replaceAny, list, with.like(kind)), replaced(texts, withChars));
        });
        forEachSetKind(set, [&](auto& chars) {
            const auto next = [&](StringPos& pos) { return CALL(nextTokenAnyOf, pos, chars, &which); };
            expectTokens(eachCharOf(set), next, &which);
            EXPECT_EQ(CALL(countAnyOf, chars), countOf(eachCharOf(set)));
            expectBuilt(CALL(replaceAnyOf, chars, with.string.get()), replaced(eachCharOf(set), withChars));
            expectBuilt(CALL(replaceAnyOf, chars, U'Ü'), replaced(eachCharOf(set), U"Ü"));
        });
    });
}

TEST_P(StringOverloads, Trim) {
    forEachSubject([&] {
        const auto check = [&](const Text& set, auto&& argument) {
            const std::size_t from = std::min(fold(m_chars).find_first_not_of(fold(set)), m_chars.size());
            const std::size_t to = fold(m_chars).find_last_not_of(fold(set)) + 1;
            EXPECT_EQ(charsOf(CALL(trim, argument)), m_chars.substr(from, to - from));
            EXPECT_EQ(charsOf(CALL(trimStart, argument)), m_chars.substr(from));
            EXPECT_EQ(charsOf(CALL(trimEnd, argument)), m_chars.substr(0, to));
        };
        const Text one = randomText(1, 1);
        const Text set = randomText(0, 4);
        check(one, one[0]);
        forEachSetKind(set, [&](auto& chars) { check(set, chars); });
    });
}

TEST_P(StringOverloads, ConvertCase) {
    m_subject = GetParam().convert(L"Grüße, ÉMILE, aus Österreich 1");
    expectBuilt(m_subject->toLowerCase(), U"grüße, émile, aus österreich 1");
    expectBuilt(m_subject->toUpperCase(), U"GRÜßE, ÉMILE, AUS ÖSTERREICH 1");
}

INSTANTIATE_TEST_SUITE_P(Encodings, StringOverloads,
                         testing::Values(Encoding{"CodePage", toCodePageString}, Encoding{"Latin1", toLatin1String},
                                         Encoding{"UTF8", toUTF8String}, Encoding{"UTF16", toUTF16String},
                                         Encoding{"UTF32", [](const String& any) { return stringOf(charsOf(any)); }}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace vimo
