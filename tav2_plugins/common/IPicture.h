#pragma once

#include "core/object/IBase.h"
#include "core/object/P.h"

#include <cstdint>

// The host implements these interfaces; IHost.h explains the `reserved` operations.

namespace tav2::common {

/// The host's pixel formats that the plug-in encodes. Both have three planes of 8-bit samples without padding between
/// the rows: luma, and two chroma planes of half its width and half its height.
enum class PixelFormat : int {
    I420 = 3, ///< Plane 1 is Cb, plane 2 is Cr.
    YV12 = 4, ///< Plane 1 is Cr, plane 2 is Cb.
};

/// A view of a rectangle of one plane.
class IPicturePlane : public virtual vimo::IBase {
public:
    virtual void reserved0() {}
    virtual void reserved1() {}
    virtual void reserved2() {}
    virtual void reserved3() {}
    virtual void reserved4() {}
    virtual void reserved5() {}
    virtual void reserved6() {}

    /// The rectangle's first byte, valid while this object is held.
    virtual std::uint8_t* getData() = 0;
};

class IPicture : public virtual vimo::IBase {
public:
    virtual void reserved0() {}

    /// The size of the luma plane; the width is also the distance between its rows.
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;

    virtual void reserved3() {}
    virtual void reserved4() {}
    virtual void reserved5() {}
    virtual void reserved6() {}

    virtual PixelFormat getFormat() const = 0;

    /// Plane 0 is luma. The rectangle is given in luma pixels for every plane.
    virtual vimo::P<IPicturePlane> getPlane(int index, int x, int y, int width, int height) = 0;
};

} // namespace tav2::common
