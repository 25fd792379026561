#pragma once

#include "data/IArray.h"

#include <cstdint>

namespace vimo {

class IURI;

/// A map from names to shared references, which may be null. It takes no lock.
///
/// A typed getter gives the default when the entry is absent or of an unsuitable kind; numbers convert as in
/// `data/BoxedValues.h`. Every setter answers whether it made a new entry.
class IValueList : public virtual IBase {
public:
    virtual bool isCaseSensitive() const = 0;

    /// True for an entry whose value is null, too.
    virtual bool contains(const String& name) const = 0;

    /// Null when absent.
    virtual P<IBase> get(const String& name) const = 0;

    virtual bool getBool(const String& name, bool defaultValue) const = 0;
    virtual int getInt(const String& name, int defaultValue) const = 0;
    virtual std::int64_t getInt64(const String& name, std::int64_t defaultValue) const = 0;
    virtual float getFloat(const String& name, float defaultValue) const = 0;
    virtual double getDouble(const String& name, double defaultValue) const = 0;

    /// A stored null string gives the default.
    virtual String getString(const String& name, const String& defaultValue) const = 0;
    virtual P<IURI> getURI(const String& name, IURI* defaultValue) const = 0;
    virtual P<IValueList> getValueList(const String& name, IValueList* defaultValue) const = 0;

    /// A new array with the elements of the stored one; empty when there is none. An element that is neither null nor
    /// a value list raises `CCastError`.
    virtual P<IArray> getValueListArray(const String& name) const = 0;

    /// An entry keeps its name as it was first spelled.
    virtual bool set(const String& name, IBase* value) = 0;

    virtual bool setInt(const String& name, int value) = 0;
    virtual bool setInt64(const String& name, std::int64_t value) = 0;
    virtual bool setBool(const String& name, bool value) = 0;
    virtual bool setDouble(const String& name, double value) = 0;
    virtual bool setFloat(const String& name, float value) = 0;
    virtual bool setValueList(const String& name, IValueList* value) = 0;
    virtual bool setArray(const String& name, IArray* value) = 0;

    /// Stores a new array with the same elements, in which those that are no value lists are null.
    virtual bool setValueListArray(const String& name, const IArray* value) = 0;

    /// False when there was no such entry.
    virtual bool remove(const String& name) = 0;
    virtual void clear() = 0;

    /// The names as `IString`s, in an order that follows their hashes, and without a count. The list must not change
    /// during a walk; after a change, `reset` starts a new one.
    virtual P<IConstEnum> getNames() const = 0;

    /// A list with the same names, which shares the values.
    virtual P<IValueList> clone() const = 0;

    /// Becomes what a clone of the other list would be, its way of comparing names included.
    virtual void assign(const IValueList* other) = 0;
};

} // namespace vimo
