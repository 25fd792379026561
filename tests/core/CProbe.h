#pragma once

#include "core/object/CObject.h"

#include <functional>

namespace vimo::test {

/// An object that tells when it dies.
class CProbe final : public CObject {
public:
    explicit CProbe(std::function<void()> onDeath = [] {}) : m_onDeath(std::move(onDeath)) {}
    ~CProbe() override { m_onDeath(); }

private:
    std::function<void()> m_onDeath;
};

} // namespace vimo::test
