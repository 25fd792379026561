#pragma once

#include "core/memory/IMemoryBlock.h"
#include "strings/String.h"

#include <cstdint>

namespace vimo {

class IMemoryManager;

/// The bytes as a code-page string in the standard alphabet, padded with "=" and without line breaks.
String base64Encode(const std::uint8_t* data, int size);

/// Decodes the whole groups of four characters into a block from `blocks`, or into a plain block if that is null.
/// Nothing is rejected: a character outside the alphabet counts as "/".
P<IMemoryBlock> base64Decode(const char* text, int length, IMemoryManager* blocks = nullptr);

} // namespace vimo
