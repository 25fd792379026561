#pragma once

#include "core/object/GlobalObject.h"

#include <cstdint>

namespace vimo {

/// A flag that threads can wait for. It starts out not set, and once set stays so until `reset`.
class ISignal : public virtual IBase {
public:
    static constexpr std::int64_t kWaitForever = -1;

    virtual void set() = 0;
    virtual void reset() = 0;
    virtual bool isSet() const = 0;

    /// True when the signal was set in time. Only the low 32 bits of the time-out count.
    virtual bool wait(std::int64_t milliseconds) const = 0;
};

class ISignalFactory : public virtual IBase {
public:
    virtual P<ISignal> createSignal() = 0;
};

template <>
P<ISignalFactory>* createGlobalObject<ISignalFactory>(P<ISignalFactory>* empty);

} // namespace vimo
