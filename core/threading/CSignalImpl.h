#pragma once

#include "core/object/CObject.h"
#include "core/threading/ISignal.h"
#include "core/win32/Handles.h"

namespace vimo::win32 {

/// A signal over a manual-reset event.
class CSignalImpl final : public CObject, public ISignal {
public:
    CSignalImpl();

    void set() override;
    void reset() override;
    bool isSet() const override { return wait(0); }
    bool wait(std::int64_t milliseconds) const override;

private:
    const KernelHandle m_event;
};

class CSignalFactory final : public CObject, public ISignalFactory {
public:
    P<ISignal> createSignal() override { return make<CSignalImpl>(); }
};

} // namespace vimo::win32
