#include "strings/Base64.h"

#include "core/errors/ObjectErrors.h"
#include "core/memory/CMemoryManager.h"
#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

using namespace std::string_literals;

std::string decoded(std::string_view text, IMemoryManager* blocks = nullptr) {
    const P<IMemoryBlock> block = base64Decode(text.data(), static_cast<int>(text.size()), blocks);
    return {block->getData(), block->getData() + block->getSize()};
}

TEST(Base64, EncodesAndDecodesWithPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"\0\x10\x83\xFB\xFF\xFE\xD3"s, "ABCD+//+0w=="}};
    for (const auto& [bytes, text] : cases) {
        const String encoded =
            base64Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        EXPECT_FALSE(encoded->isNull());
        EXPECT_EQ(utf8(encoded), text);
        EXPECT_EQ(decoded(text), bytes);
    }
}

TEST(Base64, DecodesOddTextLeniently) {
    EXPECT_EQ(decoded("YWJjZA"), "abc");
    EXPECT_EQ(decoded("=*\xFF!"), "\xFF\xFF\xFF");
    EXPECT_EQ(decoded("YQ==YmM=ZGVm"), "abcdef");
}

TEST(Base64, TakesItsBlockFromTheGivenPool) {
    const P<CMemoryManager> pool = make<CMemoryManager>();
    EXPECT_EQ(decoded("YWI=", pool.get()), "ab");
    EXPECT_GT(pool->getCachedBytes(), 0u);
}

TEST(Base64, RejectsImpossibleSizes) {
    const std::uint8_t byte = 0;
    EXPECT_THROW(base64Encode(&byte, -1), CInvalidArgError);
    EXPECT_THROW(base64Encode(&byte, 0x60000000), CInvalidArgError);
    EXPECT_THROW(base64Decode("", -1), CInvalidArgError);
}

} // namespace
} // namespace vimo::test
