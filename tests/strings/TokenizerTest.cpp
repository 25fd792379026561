#include "strings/CStringLineTokenizerEnum.h"

#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

std::string shown(const String& token) {
    return token->isNull() ? "[null]" : '[' + utf8(token) + ']';
}

TEST(Tokenizer, SplitsAtTheDelimiter) {
    const std::pair<const char*, const char*> cases[] = {
        {"a,,b€", "[a][null][b€]"}, {",a", "[null][a]"}, {"a,", "[a]"}, {"", ""}};
    for (const auto& [text, expected] : cases) {
        CStringTokenizerEnum tokenizer(fromUTF8(text), L',');
        std::string tokens;
        while (tokenizer.hasMoreTokens())
            tokens += shown(tokenizer.nextToken());
        EXPECT_EQ(tokens, expected);
        EXPECT_TRUE(tokenizer.nextToken()->isNull());
        EXPECT_FALSE(tokenizer.hasMoreTokens());
    }
}

TEST(Tokenizer, SplitsIntoLinesWithoutCarriageReturns) {
    const std::pair<const char*, const char*> cases[] = {
        {"one\r\ntwo\n", "[one][two]"}, {"a\n\r\nb\rc", "[a][null][bc]"}, {"\r", ""}};
    for (const auto& [text, expected] : cases) {
        std::string lines;
        for (CStringLineTokenizerEnum tokenizer(text); tokenizer.hasMore();)
            lines += shown(tokenizer.next());
        EXPECT_EQ(lines, expected);
    }
}

} // namespace
} // namespace vimo::test
