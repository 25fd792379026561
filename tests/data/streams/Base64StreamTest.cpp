#include "core/errors/URIErrors.h"
#include "core/memory/CMemoryManager.h"
#include "data/streams/CBase64InStream.h"
#include "data/streams/CBase64OutStream.h"
#include "tests/support/MemoryStreams.h"
#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

using namespace std::string_literals;

std::string encoded(const std::string& bytes, P<IMemoryManager> pool = nullptr) {
    const P<CMemoryIOStream> target = make<CMemoryIOStream>();
    CBase64OutStream(target, std::move(pool)).write(bytes.data(), static_cast<int>(bytes.size()));
    return bytesOf(*target);
}

std::string decoded(const std::string& text, P<IMemoryManager> pool = nullptr) {
    CBase64InStream stream(streamOf(text), std::move(pool));
    return readBytes(stream, static_cast<int>(text.size()));
}

TEST(Base64Streams, UseUnpaddedTextThatEndsInAZero) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"\xFF", "/w"}, {"\xFF\xFF", "//8"}, {"abc", "YWJj"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(encoded(bytes), text + '\0');
        EXPECT_EQ(decoded(text), bytes);
        EXPECT_EQ(decoded(text + "\0YWJj"s), bytes);
    }
    EXPECT_EQ(decoded("YWJjZ"), "abc");
    EXPECT_EQ(decoded("YQ=="), "a\x20\x80");
}

TEST(Base64Streams, CarryMoreThanOnePooledBlock) {
    std::string bytes;
    for (int i = 0; i < 2'500'000; ++i)
        bytes += static_cast<char>(i % 257);
    const P<CMemoryManager> pool = make<CMemoryManager>();
    EXPECT_TRUE(decoded(encoded(bytes, pool), pool) == bytes);
    EXPECT_GT(pool->getCachedBytes(), 0u);
}

TEST(Base64Streams, EveryFlushWritesTheWholeText) {
    const P<CMemoryIOStream> target = make<CMemoryIOStream>();
    {
        CBase64OutStream stream(target);
        stream.write("a", 1);
        stream.flush();
        stream.write("bc", 2);
        stream.flush();
    }
    EXPECT_EQ(bytesOf(*target), "YQ\0YWJj\0YWJj\0"s);
}

TEST(Base64Streams, AClosedTargetFailsFlushButNotTheDestructor) {
    CBase64OutStream stream(make<CMemoryIOStream>());
    stream.close();
    EXPECT_THROW(stream.flush(), CStreamClosedError);
}

TEST(Base64Streams, InputCountsDeliveredBytesAndToleratesAShortfall) {
    const P<CMemoryIOStream> source = streamOf("YWJj");
    CBase64InStream stream(source);
    EXPECT_EQ(source->getPosition(), 0);
    EXPECT_EQ(stream.getSize(), -1);
    EXPECT_EQ(stream.skip(1), 1);
    EXPECT_FALSE(stream.isEndOfStream());

    char buffer[10] = {};
    stream.readExact(buffer, 9);
    EXPECT_STREQ(buffer, "bc");
    EXPECT_EQ(stream.getPosition(), 3);
    EXPECT_TRUE(stream.isEndOfStream());
}

} // namespace
} // namespace vimo::test
