/*
 * Converts between raw 32-bit pixels and a URI whose path is Base64 text. The encoded bytes are a
 * `Header` followed by the rows without gaps, and both directions must agree on this layout.
 * Packing checks its sizes before it allocates, and unpacking checks the header against the data
 * that is really there before `createIcon` reads the pixels.
 */
#include "filesystem/icons/EmbeddedIcon.h"

#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "data/uri/CURI.h"
#include "filesystem/icons/IconURIs.h"
#include "strings/Base64Digits.h"
#include "strings/UTF8Text.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace vimo::win32 {

namespace {

constexpr int kBytesPerPixel = 4;

/// What the pixels follow.
struct Header {
    std::uint32_t width;
    std::uint32_t height;
};

IconHandle createIcon(int width, int height, const std::uint8_t* pixels) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // The top row comes first.
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 8 * kBytesPerPixel;
    format.bmiHeader.biCompression = BI_RGB;
    format.bmiHeader.biSizeImage = static_cast<DWORD>(width) * height * kBytesPerPixel;

    void* bits = nullptr;
    const BitmapHandle colour(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    // The mask hides nothing: the alpha bytes decide. Its rows are whole 16-bit words.
    const std::vector<WORD> maskBits(static_cast<std::size_t>((width + 15) / 16 * height));
    // Each row takes (width + 15) / 16 words, so a width of 17 takes 2. The vector starts out as
    // zeros.
    const BitmapHandle mask(CreateBitmap(width, height, 1, 1, maskBits.data()));
    if (!colour || !mask)
        return {};
    // `bits` points to the section's memory only if the section was created, so the copy has to
    // follow the check.
    std::memcpy(bits, pixels, format.bmiHeader.biSizeImage);

    ICONINFO info{.fIcon = TRUE, .xHotspot = 0, .yHotspot = 0, .hbmMask = mask.get(), .hbmColor = colour.get()};
    // The system copies both bitmaps into the icon, so their handles may be closed on return.
    return IconHandle(CreateIconIndirect(&info));
}

} // namespace

P<IURI> packEmbeddedIcon(const void* pixels, int bytesPerRow, int rows) {
    // A negative `bytesPerRow` means that each next row lies before the last one in memory; only
    // its absolute value counts as a size. It is widened first, since the smallest int has no
    // positive counterpart.
    const std::int64_t rowSize = std::abs(std::int64_t{bytesPerRow});
    const std::int64_t size = std::int64_t{sizeof(Header)} + rowSize * rows;
    // The Base64 functions take the size as an int. A 16 by 16 icon needs 8 + 64 * 16 = 1032
    // bytes.
    if (rows < 0 || !std::in_range<int>(size))
        throw CInvalidArgError(L"rows", L"createEmbeddedIconURI");

    const Header header{static_cast<std::uint32_t>(rowSize / kBytesPerPixel), static_cast<std::uint32_t>(rows)};
    std::vector<std::uint8_t> bytes(sizeof(header));
    std::memcpy(bytes.data(), &header, sizeof(header));
    for (int row = 0; row < rows; ++row) {
        // The signed step walks backwards from `pixels` for a negative `bytesPerRow`, so `pixels`
        // must point to the row to be stored first.
        const std::uint8_t* start = static_cast<const std::uint8_t*>(pixels) + std::ptrdiff_t{row} * bytesPerRow;
        bytes.insert(bytes.end(), start, start + rowSize);
    }

    std::string text(static_cast<std::size_t>(base64::countDigits(static_cast<int>(size))), '\0');
    base64::writeDigits(bytes.data(), static_cast<int>(size), text.data());
    return make<CURI>(kEmbeddedIconScheme, makeUTF8String(text.c_str()));
}

IconHandle unpackEmbeddedIcon(const IURI* uri) {
    const UTF8Text text(uri->getPath());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(base64::countBytes(text.view())));
    base64::readDigits(text.view(), 0, bytes.data());

    Header header{};
    // Also keeps the subtraction of the header size below from wrapping round.
    if (bytes.size() < sizeof(header))
        throw CEndOfStreamError(uri);
    std::memcpy(&header, bytes.data(), sizeof(header));

    const std::uint64_t pixelCount = std::uint64_t{header.width} * header.height;
    // Dividing the available bytes avoids multiplying a pixel count from the URI, which could
    // overflow even 64 bits.
    if (pixelCount > (bytes.size() - sizeof(header)) / kBytesPerPixel)
        throw CEndOfStreamError(uri);
    if (pixelCount == 0)
        return {};
    // Neither side is 0 here, so neither exceeds `pixelCount`, which the data has already bounded.
    return createIcon(static_cast<int>(header.width), static_cast<int>(header.height), bytes.data() + sizeof(header));
}

} // namespace vimo::win32
