#include "strings/UnicodeCharTable.h"

#include <optional>

namespace vimo {

namespace {

#include "strings/UnicodeCaseData.inc"

/// Expands run-length coded values of `width` bytes each; nothing unless the input yields exactly `count` of them.
///
/// An item is `11nnnnnn value` for a run of n + 1, `10nnnnnn nnnnnnnn value` for a run of n + 65, or a single value
/// whose first bit is clear. Values start with their most significant byte.
std::optional<std::vector<std::uint16_t>> expandRuns(std::span<const std::uint8_t> input, std::size_t width,
                                                     std::size_t count) {
    const auto take = [&input](std::size_t size) {
        std::uint16_t value = 0;
        for (const std::uint8_t byte : input.first(size))
            value = static_cast<std::uint16_t>(value << 8 | byte);
        input = input.subspan(size);
        return value;
    };

    std::vector<std::uint16_t> values;
    while (!input.empty()) {
        const std::size_t headerSize = input[0] >= 0xC0 ? 1 : input[0] >= 0x80 ? 2 : 0;
        if (input.size() < headerSize + width)
            return std::nullopt;
        const std::size_t header = take(headerSize);
        const std::size_t run = headerSize == 2 ? (header & 0x3FFF) + 65 : (header & 0x3F) + 1;
        if (run > count - values.size())
            return std::nullopt;
        values.insert(values.end(), run, take(width));
    }
    if (values.size() != count)
        return std::nullopt;
    return values;
}

/// Deltas are stored in 15 bits, so that a single one needs no header.
std::int16_t toDelta(std::uint16_t stored) {
    return static_cast<std::int16_t>((stored & 0x3FFF) - (stored & 0x4000));
}

} // namespace

bool UnicodeCharTable::load(int limit, std::span<const std::uint8_t> lowerIndex,
                            std::span<const std::uint8_t> upperIndex, std::span<const std::uint8_t> pool,
                            int blockCount) {
    m_lookup = {};
    m_pool = std::vector<std::int16_t>();
    m_indexes = std::vector<Block>();
    if (limit < 0 || blockCount < 0)
        return false;

    const auto stored = expandRuns(pool, 2, static_cast<std::size_t>(blockCount) * kBlockSize);
    if (!stored)
        return false;
    std::vector<std::int16_t> deltas;
    deltas.reserve(stored->size());
    for (const std::uint16_t value : *stored)
        deltas.push_back(toDelta(value));

    const std::size_t indexSize = (static_cast<std::size_t>(limit) + kBlockSize - 1) / kBlockSize;
    std::vector<Block> indexes;
    for (const auto index : {lowerIndex, upperIndex}) {
        const auto blockNumbers = expandRuns(index, 1, indexSize);
        if (!blockNumbers)
            return false;
        for (const std::size_t block : *blockNumbers) {
            if (block >= deltas.size() / kBlockSize)
                return false;
            indexes.push_back(&deltas[block * kBlockSize]);
        }
    }

    m_pool = std::move(deltas);
    m_indexes = std::move(indexes);
    m_lookup = {limit, m_indexes.data(), m_indexes.data() + indexSize};
    return true;
}

/// Owns the module's table, and shows it to `toLower` and `toUpper` while it lives.
class UnicodeCharTable::ModuleTable {
public:
    ModuleTable() {
        m_table.load(kCaseLimit, kLowerCaseIndex, kUpperCaseIndex, kCaseBlockPool, kCaseBlockCount);
        s_moduleLookup = m_table.m_lookup;
    }

    ~ModuleTable() { s_moduleLookup = {}; }

private:
    UnicodeCharTable m_table;
};

constinit UnicodeCharTable::Lookup UnicodeCharTable::s_moduleLookup = {};

// Ahead of the singleton factory (200), so that the table outlives the singletons.
[[gnu::init_priority(150)]] const UnicodeCharTable::ModuleTable UnicodeCharTable::s_moduleTable;

} // namespace vimo
