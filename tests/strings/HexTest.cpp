#include "strings/Hex.h"
#include "core/errors/ObjectErrors.h"
#include "core/memory/CMemoryBlock.h"
#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

TEST(Hex, ParsesBehindAnOffsetAndLeavesTheBlockAloneOnError) {
    const P<IMemoryBlock> block = make<CMemoryBlock>();
    block->assign("\x01\x02\x03\x04\x05", 5);
    parseHex(L"0AfF7", block.get(), 2);
    EXPECT_EQ(toHex(block->getData(), block->getSize()), L"01020aff");

    for (const wchar_t* text : {L"000g", L"-1", L"0\u0130"})
        EXPECT_EQ(messageOf<CParseError>([&] { parseHex(text, block.get(), 0); }), "Error parsing hex data.");
    EXPECT_THROW(parseHex(L"0000", block.get(), -1), CInvalidArgError);
    EXPECT_EQ(toHex(block->getData(), block->getSize()), L"01020aff");
}

} // namespace
} // namespace vimo::test
