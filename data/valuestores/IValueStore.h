#pragma once

#include "core/memory/IMemoryBlock.h"
#include "data/IEnum.h"
#include "strings/String.h"

#include <cstdint>

namespace vimo {

class IInStream;
class IOutStream;

/// Configuration as a tree of sections with named, typed values, whatever medium it lives in. A store and its
/// sections are used by one thread at a time.
///
/// A getter gives the default when there is no such value, and tells through `found`, which may be null, whether it
/// gave a stored one. What it makes of a value of another type is up to the store. An operation that a store lacks
/// raises `CMethodNotImplementedError`.
class IValueStore : public virtual IBase {
public:
    /// The bits of an open mode. With `kWrite`, a missing store or section may be created.
    static constexpr int kRead = 1;
    static constexpr int kWrite = 2;
    static constexpr int kReadWrite = kRead | kWrite;

    /// Replaces the content by what the stream holds in the store's format.
    virtual void load(IInStream* source) = 0;

    /// Writes the content in the store's format.
    virtual void store(IOutStream* target) const = 0;

    virtual int getMode() const = 0;

    virtual void setString(const String& name, const String& value) = 0;
    virtual void setInt(const String& name, int value) = 0;
    virtual void setInt64(const String& name, std::int64_t value) = 0;
    virtual void setBool(const String& name, bool value) = 0;
    virtual void setDouble(const String& name, double value) = 0;
    virtual void storeBinary(const String& name, const IMemoryBlock* block) = 0;
    virtual void storeBinary(const String& name, const void* data, int size) = 0;

    virtual String getString(const String& name, const String& defaultValue, bool* found = nullptr) const = 0;
    virtual int getInt(const String& name, int defaultValue, bool* found = nullptr) const = 0;
    virtual std::int64_t getInt64(const String& name, std::int64_t defaultValue, bool* found = nullptr) const = 0;
    virtual bool getBool(const String& name, bool defaultValue, bool* found = nullptr) const = 0;
    virtual double getDouble(const String& name, double defaultValue, bool* found = nullptr) const = 0;

    /// The stored bytes in a new block.
    virtual P<IMemoryBlock> loadBinary(const String& name, const P<IMemoryBlock>& defaultValue,
                                       bool* found = nullptr) const = 0;

    /// A section as a store with a mode of its own, which may outlive this one. Null when the section is missing and
    /// the mode does not allow creating it.
    virtual P<IValueStore> openSection(const String& name, int mode) = 0;

    virtual bool hasValue(const String& name) const = 0;
    virtual bool hasSection(const String& name) const = 0;

    /// The names as `IString`s, as they are at the time of the call.
    virtual P<IConstEnum> getValueNames() const = 0;
    virtual P<IConstEnum> getSectionNames() const = 0;

    virtual void removeValue(const String& name) = 0;

    /// Removes a section with everything below it.
    virtual void removeSection(const String& name) = 0;

    /// Makes the changes durable that the store has kept in memory.
    virtual void flush() = 0;

    /// Reads the medium again, and drops changes that were not flushed. If that fails, the content stays.
    virtual void reload() = 0;

    /// Copies the values and sections into another store, which it does not flush. A target that offers `IValueCheck`
    /// is asked about every entry first, and what it refuses fails the copy before anything changes.
    virtual void assignTo(IValueStore* target) const = 0;
};

} // namespace vimo
