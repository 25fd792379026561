#pragma once

#include "core/memory/IMemoryBlock.h"
#include "core/object/CObject.h"
#include "core/object/ISerializable.h"

#include <memory>

namespace vimo {

/// All of a memory block but where its buffer comes from. It is serialised as its 32-bit size and its bytes.
class CMemoryBlockBase : public CObject, public IMemoryBlock, public ISerializable {
public:
    void reserve(int capacity) override;
    int getCapacity() const override { return m_buffer.capacity; }
    void setSize(int size) override;
    int getSize() const override { return m_size; }
    void fill(int byteValue) override;
    std::uint8_t* getData() override { return m_buffer.bytes.get(); }
    const std::uint8_t* getData() const override { return m_buffer.bytes.get(); }
    void assign(const void* bytes, int count) override;
    int compareTo(const IMemoryBlock* other) const override;
    bool startsWith(const IMemoryBlock* other) const override;
    void removeRange(int offset, int count) override;
    void append(const IMemoryBlock* other) override;
    void append(const void* bytes, int count) override;
    void makeOwned() override {}

    void serialize(IDataOutStream* out) const override;
    bool deserialize(IDataInStream* in) override;

protected:
    struct Buffer {
        Buffer() = default;

        /// Uninitialised bytes; none for a count of 0 or less.
        explicit Buffer(int byteCount);

        std::unique_ptr<std::uint8_t[]> bytes;
        int capacity = 0;
    };

    CMemoryBlockBase() = default;
    explicit CMemoryBlockBase(int capacity) : m_buffer(capacity) {}

    /// Moves as much of the content as fits into `buffer`, and gives the old buffer in exchange.
    void moveInto(Buffer& buffer) noexcept;

    Buffer& getBuffer() noexcept { return m_buffer; }

private:
    Buffer m_buffer;
    int m_size = 0;
};

} // namespace vimo
