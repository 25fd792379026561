#pragma once

#include "data/uri/IURI.h"

#include <string_view>

namespace vimo {

/// Makes `bytes` the whole content of a store's file. The new content is written in full beside the file and then
/// takes its place, behind a link the place of the file that the link leads to. Whatever fails, a full disk or a
/// rename that is refused, the file that was there keeps its old content, a file that was not there is not made, and
/// the error is thrown (`CError`). A device is written to as it is.
void writeStoreFile(const IURI* uri, std::string_view bytes);

} // namespace vimo
