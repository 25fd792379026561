#pragma once

#include "core/object/CObject.h"
#include "data/streams/IStream.h"
#include "data/uri/IURI.h"

namespace vimo {

/// The base of a stream that works on another of the same direction. Until a class says otherwise, its position,
/// size, state and URI are those of the inner stream, which it keeps alive and does not close when it dies.
template <class Interface>
class TStreamWrapper : public CObject, public Interface {
public:
    std::int64_t getPosition() const override { return m_inner->getPosition(); }
    std::int64_t getSize() const override { return m_inner->getSize(); }
    bool isClosed() const override { return m_inner->isClosed(); }
    void close() override { m_inner->close(); }
    P<IURI> getURI() const override { return m_inner->getURI(); }

protected:
    explicit TStreamWrapper(P<Interface> inner) : m_inner(std::move(inner)) {}

    Interface& inner() const noexcept { return *m_inner; }

private:
    const P<Interface> m_inner;
};

} // namespace vimo
