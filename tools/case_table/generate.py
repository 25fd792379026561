#!/usr/bin/env python3
"""Writes strings/UnicodeCaseData.inc: the simple case mappings of Unicode 4.0, as UnicodeCharTable::load reads them.

    tools/case_table/generate.py UCD_FOLDER > strings/UnicodeCaseData.inc

UCD_FOLDER holds UnicodeData.txt and DerivedAge.txt of a later version (Debian's package unicode-data). A mapping is
kept when both of its code points existed in 4.0.
"""

import itertools
import pathlib
import sys

VERSION = (4, 0)
LIMIT = 0x2FA1E
BLOCK_SIZE = 512
UPPERCASE_FIELD, LOWERCASE_FIELD = 12, 13
LOWERCASE_COUNT, UPPERCASE_COUNT = 754, 763
MAX_SHORT_RUN, MAX_LONG_RUN = 64, 16448


def records(path):
    for line in path.read_text(encoding="utf-8").splitlines():
        if data := line.partition("#")[0].strip():
            yield [field.strip() for field in data.split(";")]


def old_code_points(folder):
    result = set()
    for span, age in records(folder / "DerivedAge.txt"):
        if tuple(map(int, age.split("."))) <= VERSION:
            first, _, last = span.partition("..")
            result.update(range(int(first, 16), int(last or first, 16) + 1))
    return result


def mappings(folder, field, known):
    pairs = ((int(r[0], 16), int(r[field], 16)) for r in records(folder / "UnicodeData.txt") if r[field])
    return {source: target for source, target in pairs if source in known and target in known}


def build_index(mapping, blocks):
    """The block number of each range of code points. `blocks` numbers the distinct blocks of 15-bit deltas."""
    assert all(source < LIMIT and -0x4000 <= target - source < 0x4000 for source, target in mapping.items())
    index = []
    for start in range(0, LIMIT, BLOCK_SIZE):
        block = tuple((mapping.get(c, c) - c) & 0x7FFF for c in range(start, start + BLOCK_SIZE))
        index.append(blocks.setdefault(block, len(blocks)))
    return index


def compress(values, width):
    result = bytearray()
    for value, group in itertools.groupby(values):
        encoded = value.to_bytes(width, "big")
        remaining = len(list(group))
        while remaining:
            run = min(remaining, MAX_LONG_RUN)
            if run > MAX_SHORT_RUN:
                result += (0x8000 | (run - MAX_SHORT_RUN - 1)).to_bytes(2, "big")
            elif run > 1 or encoded[0] >= 0x80:
                result.append(0xC0 | (run - 1))
            result += encoded
            remaining -= run
    return result


def print_array(name, data):
    print(f"\nconstexpr std::uint8_t {name}[] = {{")
    for start in range(0, len(data), 19):
        print("    " + " ".join(f"0x{byte:02X}," for byte in data[start : start + 19]))
    print("};")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = pathlib.Path(sys.argv[1])
    known = old_code_points(folder)
    lower = mappings(folder, LOWERCASE_FIELD, known)
    upper = mappings(folder, UPPERCASE_FIELD, known)
    if (len(lower), len(upper)) != (LOWERCASE_COUNT, UPPERCASE_COUNT):
        sys.exit(f"{len(lower)} lowercase and {len(upper)} uppercase mappings are not those of Unicode 4.0")

    blocks = {}
    lower_index = build_index(lower, blocks)
    upper_index = build_index(upper, blocks)

    print("// Written by tools/case_table/generate.py from the Unicode Character Database. Do not edit.\n")
    print(f"constexpr int kCaseLimit = 0x{LIMIT:X};")
    print(f"constexpr int kCaseBlockCount = {len(blocks)};")
    print_array("kLowerCaseIndex", compress(lower_index, 1))
    print_array("kUpperCaseIndex", compress(upper_index, 1))
    print_array("kCaseBlockPool", compress(itertools.chain.from_iterable(blocks), 2))


if __name__ == "__main__":
    main()
