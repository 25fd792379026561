#include "filesystem/icons/CIcon.h"

#include "core/win32/GraphicsHandles.h"

#include <cstdlib>

namespace vimo::win32 {

CIcon::~CIcon() {
    if (m_ownsHandle)
        DestroyIcon(m_handle);
}

SIconSize CIcon::getSize() const {
    ICONINFO info{};
    if (!GetIconInfo(m_handle, &info))
        return {};
    const BitmapHandle colour(info.hbmColor);
    const BitmapHandle mask(info.hbmMask);

    BITMAP bitmap{};
    GetObjectW(colour ? colour.get() : mask.get(), sizeof(bitmap), &bitmap);
    // The mask of a monochrome icon holds two images, one above the other.
    return {std::abs(bitmap.bmWidth), std::abs(bitmap.bmHeight) / (colour ? 1 : 2)};
}

} // namespace vimo::win32
