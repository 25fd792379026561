#include "strings/Base64.h"

#include "core/errors/ObjectErrors.h"
#include "core/memory/CMemoryBlock.h"
#include "core/memory/IMemoryManager.h"
#include "strings/Base64Digits.h"
#include "strings/EncodedStrings.h"
#include "strings/StringEncoding.h"

#include <algorithm>
#include <memory>
#include <string>

namespace vimo {

namespace {

constexpr int kGroupDigits = 4;
constexpr int kGroupBytes = 3;
constexpr char kPadding = '=';
constexpr std::uint8_t kInvalidDigit = 63;

} // namespace

String base64Encode(const std::uint8_t* data, int size) {
    const int length = (base64::countDigits(size) + kGroupDigits - 1) / kGroupDigits * kGroupDigits;
    // The digits are written where the string keeps them: a second buffer would double the cost of a long text.
    auto text = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(length) + 1);
    std::fill_n(text.get(), length, kPadding);
    text[static_cast<std::size_t>(length)] = '\0';
    base64::writeDigits(data, size, text.get());
    const String string(P<IString>(make<CCPString>(text.get(), -1, -1, BufferMode::Adopt)));
    text.release();
    return string;
}

P<IMemoryBlock> base64Decode(const char* text, int length, IMemoryManager* blocks) {
    if (length < 0)
        throw CInvalidArgError(L"length", L"base64Decode");

    const int groups = length / kGroupDigits;
    P<IMemoryBlock> block = blocks ? blocks->getBlock(groups * kGroupBytes) : make<CMemoryBlock>(groups * kGroupBytes);
    block->fill(0);

    int size = 0;
    for (int i = 0; i < groups; ++i) {
        std::string_view digits(text + i * kGroupDigits, kGroupDigits);
        digits = digits.substr(0, digits.find(kPadding, 2));
        base64::readDigits(digits, kInvalidDigit, block->getData() + size);
        size += base64::countBytes(digits);
    }
    block->setSize(size);
    return block;
}

} // namespace vimo
