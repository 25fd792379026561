#pragma once

#include "core/object/IBase.h"

#include <cstdint>

namespace vimo {

/// A resizable buffer of bytes. It takes no lock. A negative size or count, and a size that would not fit an `int`,
/// raise `CInvalidArgError` and leave the block as it was.
class IMemoryBlock : public virtual IBase {
public:
    /// Changes the capacity; bytes beyond it are cut off. A capacity below 0 counts as 0.
    virtual void reallocate(int capacity) = 0;

    /// Grows to that capacity if the block has less.
    virtual void reserve(int capacity) = 0;
    virtual int getCapacity() const = 0;

    /// Bytes that are gained hold whatever the buffer held.
    virtual void setSize(int size) = 0;
    virtual int getSize() const = 0;

    virtual void fill(int byteValue) = 0;

    /// Null while the block has no buffer; valid until the capacity changes.
    virtual std::uint8_t* getData() = 0;
    virtual const std::uint8_t* getData() const = 0;

    /// Replaces the content. Here and in `append`, the bytes may be the block's own.
    virtual void assign(const void* bytes, int count) = 0;

    /// The difference of the sizes; for equal sizes -1, 0 or 1 by the first byte that differs.
    virtual int compareTo(const IMemoryBlock* other) const = 0;
    virtual bool startsWith(const IMemoryBlock* other) const = 0;

    /// Closes the gap. A range that leaves the block raises `CInvalidArgError`.
    virtual void removeRange(int offset, int count) = 0;

    virtual void append(const IMemoryBlock* other) = 0;
    virtual void append(const void* bytes, int count) = 0;

    /// Makes sure that the block owns its bytes, as every block of this library always does.
    virtual void makeOwned() = 0;
};

} // namespace vimo
