#pragma once

#include "data/uri/IURI.h"

#include <string_view>

namespace vimo {

/// Makes `bytes` the whole content of a store's file. An existing file on disk keeps its old content until the new one
/// is written in full beside it, so that a full disk or a failed write cannot leave it cut off. Throws `CError`.
void writeStoreFile(const IURI* uri, std::string_view bytes);

} // namespace vimo
