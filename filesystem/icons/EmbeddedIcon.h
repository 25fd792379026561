#pragma once

// Between pixels and the "embeddedresourceicon" URI that holds them.

#include "core/win32/GraphicsHandles.h"
#include "data/uri/IURI.h"

namespace vimo::win32 {

/// Throws `CInvalidArgError` for a negative number of rows, and for more pixels than a text can hold.
P<IURI> packEmbeddedIcon(const void* pixels, int bytesPerRow, int rows);

/// Empty when Windows makes no icon of it. Throws `CEndOfStreamError` when there are fewer pixels than the size says.
IconHandle unpackEmbeddedIcon(const IURI* uri);

} // namespace vimo::win32
