#pragma once

#include "data/IEnum.h"

namespace vimo {

/// An ordered list of references, which may be null. It takes no lock.
///
/// Elements are compared by identity. Where an index says where to insert, `kEnd` appends; other indexes are not
/// checked. An operation on many elements may be given the array itself, or an enumeration of it.
class IArray : public virtual IBase {
public:
    static constexpr int kEnd = -1;

    /// Less than, equal to or greater than 0 as the first element sorts before, with or after the second.
    using Compare = int (*)(const P<IBase>* first, const P<IBase>* second, void* userData);

    virtual void add(const P<IBase>& element) = 0;

    /// Takes as many elements as the enumeration counts, or all that it has left if it offers no count.
    virtual void addAll(IEnum* elements) = 0;
    virtual void addAll(const IArray* elements) = 0;

    virtual void insert(int index, const P<IBase>& element) = 0;
    virtual void insertAll(int index, IEnum* elements) = 0;
    virtual void insertAll(int index, const IArray* elements) = 0;

    /// Inserts before the first occurrence of the anchor; at the end when there is none.
    virtual void insertBefore(const P<IBase>& anchor, const P<IBase>& element) = 0;
    virtual void insertAllBefore(const P<IBase>& anchor, IEnum* elements) = 0;
    virtual void insertAllBefore(const P<IBase>& anchor, const IArray* elements) = 0;

    /// Removes the first occurrence; false when there is none.
    virtual bool remove(const P<IBase>& element) = 0;
    virtual void removeAt(int index) = 0;

    /// `remove` for each of the elements.
    virtual void removeAll(IEnum* elements) = 0;
    virtual void removeAll(const IArray* elements) = 0;

    /// The same as `clear`.
    virtual void removeAll() = 0;

    /// Puts the element in front of the one that stands at the index: it is moved if the array has it, else inserted.
    virtual void moveTo(int index, const P<IBase>& element) = 0;

    /// Puts an element in front of the one that stands at `toIndex`, which may be the count but not `kEnd`.
    virtual void move(int toIndex, int fromIndex) = 0;

    /// -1 when there is none.
    virtual int indexOf(const P<IBase>& element) const = 0;
    virtual int indexOf(int start, const P<IBase>& element) const = 0;

    /// New slots are null; elements that fall out are released.
    virtual void setCount(int count) = 0;
    virtual int getCount() = 0;

    /// Adds no reference.
    virtual IBase* get(int index) = 0;
    virtual void set(int index, const P<IBase>& element) = 0;
    virtual int getCount() const = 0;

    /// Enumerations see later changes of the array, and may outlive it.
    virtual P<IEnum> getEnum() const = 0;
    virtual P<IConstEnum> getConstEnum() const = 0;
    virtual P<IEnum> getReverseEnum() const = 0;
    virtual P<IConstEnum> getConstReverseEnum() const = 0;

    virtual bool contains(const P<IBase>& element) const = 0;
    virtual bool isEmpty() const = 0;

    /// Releases every element and keeps the capacity.
    virtual void clear() = 0;

    /// Gives back the capacity beyond the count.
    virtual void compact() = 0;

    virtual IBase* get(int index) const = 0;

    /// Sorts in ascending order. Equal elements may change places; if a comparison throws, no element is lost.
    virtual void sort(Compare compare, void* userData) = 0;

    /// Sorts by `IComparable`, with null as the least element. One that is not comparable raises `CCastError`.
    virtual void sort(bool ascending) = 0;
};

/// An `IArray` of objects that may only be read; each operation behaves as its namesake there.
class IConstArray : public virtual IBase {
public:
    using Compare = int (*)(const PC<IBase>* first, const PC<IBase>* second, void* userData);

    virtual void add(const PC<IBase>& element) = 0;
    virtual void addAll(IConstEnum* elements) = 0;
    virtual void insert(int index, const PC<IBase>& element) = 0;
    virtual void insertAll(int index, IConstEnum* elements) = 0;
    virtual void insertAll(int index, const IConstArray* elements) = 0;
    virtual void insertAll(int index, const IArray* elements) = 0;
    virtual void insertBefore(const PC<IBase>& anchor, const PC<IBase>& element) = 0;
    virtual void insertAllBefore(const PC<IBase>& anchor, IConstEnum* elements) = 0;
    virtual void insertAllBefore(const PC<IBase>& anchor, const IConstArray* elements) = 0;
    virtual void insertAllBefore(const PC<IBase>& anchor, const IArray* elements) = 0;
    virtual bool remove(const PC<IBase>& element) = 0;
    virtual void removeAt(int index) = 0;
    virtual void removeAll(IConstEnum* elements) = 0;
    virtual void removeAll() = 0;
    virtual void moveTo(int index, const PC<IBase>& element) = 0;
    virtual void move(int toIndex, int fromIndex) = 0;
    virtual int indexOf(const PC<IBase>& element) const = 0;
    virtual int indexOf(int start, const PC<IBase>& element) const = 0;
    virtual int getCount() = 0;
    virtual void setCount(int count) = 0;
    virtual int getCount() const = 0;
    virtual const IBase* get(int index) = 0;
    virtual void set(int index, const PC<IBase>& element) = 0;
    virtual P<IConstEnum> getConstEnum() const = 0;
    virtual bool contains(const PC<IBase>& element) const = 0;
    virtual bool isEmpty() const = 0;
    virtual void clear() = 0;
    virtual void compact() = 0;
    virtual const IBase* get(int index) const = 0;
    virtual void sort(Compare compare, void* userData) = 0;
    virtual void sort(bool ascending) = 0;
};

/// An empty array.
P<IArray> makeArray();
P<IConstArray> makeConstArray();

inline P<IConstEnum> enumerateConstArray(const IConstArray* array) {
    return array->getConstEnum();
}

} // namespace vimo
