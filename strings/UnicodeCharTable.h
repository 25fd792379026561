#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vimo {

/// The simple, one-to-one case mappings of Unicode 4.0, independent of the system and its locale.
///
/// A mapping is a delta to the code point, found through an index of blocks; ranges that look alike share a block.
/// The module's own table is loaded before, and released after, every other static of the module. Any thread may read.
class UnicodeCharTable {
public:
    /// The module's mappings. Any value without one, also a value that is no code point, maps to itself.
    static int toLower(int codePoint) noexcept { return s_moduleLookup.map(s_moduleLookup.lower, codePoint); }
    static int toUpper(int codePoint) noexcept { return s_moduleLookup.map(s_moduleLookup.upper, codePoint); }

    /// An empty table, which maps everything to itself.
    UnicodeCharTable() = default;
    UnicodeCharTable(const UnicodeCharTable&) = delete;
    UnicodeCharTable& operator=(const UnicodeCharTable&) = delete;

    /// Builds the table for the code points below `limit` from the run-length coded arrays that tools/case_table
    /// writes. If they are damaged, the result is false and the table is empty.
    bool load(int limit, std::span<const std::uint8_t> lowerIndex, std::span<const std::uint8_t> upperIndex,
              std::span<const std::uint8_t> pool, int blockCount);

    int getLimit() const noexcept { return m_lookup.limit; }
    int getLower(int codePoint) const noexcept { return m_lookup.map(m_lookup.lower, codePoint); }
    int getUpper(int codePoint) const noexcept { return m_lookup.map(m_lookup.upper, codePoint); }

private:
    class ModuleTable;
    using Block = const std::int16_t*;

    static constexpr int kBlockBits = 9;
    static constexpr int kBlockSize = 1 << kBlockBits;

    /// A view of a table. It needs neither constructor nor destructor, so the module's may be read at any time.
    struct Lookup {
        int limit;
        const Block* lower;
        const Block* upper;

        int map(const Block* index, int codePoint) const noexcept {
            if (static_cast<unsigned>(codePoint) >= static_cast<unsigned>(limit))
                return codePoint;
            return codePoint + index[codePoint >> kBlockBits][codePoint & (kBlockSize - 1)];
        }
    };

    static const ModuleTable s_moduleTable;
    static constinit Lookup s_moduleLookup;

    Lookup m_lookup = {};
    std::vector<std::int16_t> m_pool;
    std::vector<Block> m_indexes;
};

} // namespace vimo
