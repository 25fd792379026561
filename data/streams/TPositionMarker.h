#pragma once

#include "core/object/CObject.h"
#include "core/object/Cast.h"
#include "data/streams/IStream.h"

namespace vimo {

/// A marker that holds a position. `Interface` tells the markers of one class of stream from those of the others.
template <class Interface>
class TPositionMarker final : public CObject, public Interface {
public:
    explicit TPositionMarker(std::int64_t position) : m_position(position) {}

    /// The position in a marker that offers `Interface`. Any other, and null, throws `CCastError`.
    static std::int64_t positionOf(const IStreamMarker* marker) {
        const Interface* const own = tryCast<Interface>(marker);
        if (!own)
            throwCastError(marker, typeid(Interface));
        return own->getPosition();
    }

    void placeholder() override {}
    std::int64_t getPosition() const override { return m_position; }

private:
    const std::int64_t m_position;
};

} // namespace vimo
