#include "tests/mutation/Readers.h"

#include "strings/StringEncoding.h"

#include <climits>
#include <memory>
#include <stdexcept>

namespace vimo::test {

namespace {

void overrunABlock(std::string_view input) {
    const auto block = std::make_unique<char[]>(input.size());
    volatile char* const volatile bytes = block.get();
    bytes[input.size()] = 0;
}

void writeToAFreedBlock(std::string_view) {
    volatile char* const volatile bytes = std::make_unique<char[]>(64).get();
    bytes[32] = 0;
}

void overflowAnInteger(std::string_view) {
    volatile int number = INT_MAX;
    number = number + 1;
}

void indexBeyondTheEnd(std::string_view input) {
    [[maybe_unused]] const volatile char terminator = input[input.size()];
}

template <void (*read)(std::string_view)>
Read stateless() {
    return read;
}

constexpr Reader kReaders[] = {
    {"uri", 18, kURIs, stateless<readURI>},
    {"shellid", 8, kShellURIs, stateless<readShellURI>},
    {"icon", 8, kIconURIs, prepareIconReader},
    {"json", 20, kJson, stateless<readJson>},
    {"xml", 16, kXml, prepareXmlReader},
    {"text", 10, kTextFiles, stateless<readTextFile>},
    {"base64", 7, kBase64, stateless<readBase64>},
    {"format", 12, kFormats, stateless<readFormat>},
    {"settings", 1, kSettings, prepareSettingsReader},
    {"planted-overrun", 0, kBase64, stateless<overrunABlock>},
    {"planted-dangling", 0, kBase64, stateless<writeToAFreedBlock>},
    {"planted-overflow", 0, kBase64, stateless<overflowAnInteger>},
    {"planted-index", 0, kBase64, stateless<indexBeyondTheEnd>},
};

} // namespace

std::span<const Reader> getReaders() {
    return kReaders;
}

void require(bool condition, const char* expectation) {
    if (!condition)
        throw std::logic_error(std::string("expected that ") + expectation);
}

bool succeeds(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const CException& error) {
        // Messages quote the input, so converting one is a reader too.
        static_cast<void>(error.what());
        return false;
    }
}

String toText(std::string_view input) {
    const int size = static_cast<int>(input.size());
    switch (size % 5) {
    case 0:
        return makeCodePageString(input.data(), size);
    case 1:
        return makeLatin1String(input.data(), size);
    case 2: {
        // Bytes beyond ASCII become surrogates of both kinds, paired or not.
        std::wstring units;
        for (const unsigned char byte : input)
            units += static_cast<wchar_t>(byte < 0x80 ? byte : byte < 0xC0 ? 0xDC00 + byte : 0xD800 + byte);
        return makeWCharString(units.data(), size);
    }
    default:
        return makeUTF8String(input.data(), size);
    }
}

} // namespace vimo::test
