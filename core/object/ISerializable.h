#pragma once

#include "core/object/IBase.h"

#include <cstdint>

namespace vimo {

/// The host's writer of typed values. Its slots are a binary contract; the reserved ones are never called from here.
/// Raw bytes go through the `IOutStream` that the same object offers.
class IDataOutStream : public virtual IBase {
    virtual void reserved0() {}
    virtual void reserved1() {}

public:
    virtual void writeInt32(std::int32_t value) = 0;

private:
    virtual void reserved3() {}
    virtual void reserved4() {}
    virtual void reserved5() {}
    virtual void reserved6() {}
    virtual void reserved7() {}
    virtual void reserved8() {}
    virtual void reserved9() {}

public:
    virtual void writeString(const String& text) = 0;
};

/// The host's reader of what an `IDataOutStream` wrote. Raw bytes come through the `IInStream` that the same object
/// offers.
class IDataInStream : public virtual IBase {
    virtual void reserved0() {}
    virtual void reserved1() {}

public:
    virtual std::int32_t readInt32() = 0;

private:
    virtual void reserved3() {}
    virtual void reserved4() {}
    virtual void reserved5() {}
    virtual void reserved6() {}
    virtual void reserved7() {}
    virtual void reserved8() {}
    virtual void reserved9() {}
    virtual void reserved10() {}
    virtual void reserved11() {}
    virtual void reserved12() {}

public:
    virtual String readString() = 0;
};

/// An object that a data stream can store and load.
class ISerializable : public virtual IBase {
public:
    virtual void serialize(IDataOutStream* out) const = 0;

    /// True when the object has been read.
    virtual bool deserialize(IDataInStream* in) = 0;
};

} // namespace vimo
