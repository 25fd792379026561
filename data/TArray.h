#pragma once

#include "core/containers/TCleaningSimpleArray.h"
#include "data/IArray.h"

#include <vector>

namespace vimo {

/// What `CArray` and `CConstArray` have in common. `Object` is `IBase` or `const IBase`, and `Enum` the enumeration
/// that gives such objects.
template <class Interface, class Object, class Enum>
class TArray : public CObject, public Interface {
public:
    using Element = P<Object>;
    using Storage = TCleaningSimpleArray<Element>;

    using Interface::addAll;
    using Interface::insertAll;
    using Interface::insertAllBefore;
    using Interface::removeAll;

    TArray(const TArray&) = delete;
    TArray& operator=(const TArray&) = delete;

    void add(const Element& element) override { m_storage->append(element); }
    void addAll(Enum* elements) override { insertAll(IArray::kEnd, elements); }
    void insert(int index, const Element& element) override;
    void insertAll(int index, Enum* elements) override;
    void insertAll(int index, const Interface* elements) override { insertElements(index, copyElements(*elements)); }

    // An anchor that is not found has the index `kEnd`.
    void insertBefore(const Element& anchor, const Element& element) override { insert(indexOf(anchor), element); }
    void insertAllBefore(const Element& anchor, Enum* elements) override { insertAll(indexOf(anchor), elements); }
    void insertAllBefore(const Element& anchor, const Interface* elements) override {
        insertAll(indexOf(anchor), elements);
    }

    bool remove(const Element& element) override { return m_storage->remove(element.get()); }
    void removeAt(int index) override { m_storage->removeAt(index); }
    void removeAll(Enum* elements) override;
    void removeAll() override { clear(); }
    void moveTo(int index, const Element& element) override;
    void move(int toIndex, int fromIndex) override;
    int indexOf(const Element& element) const override { return indexOf(0, element); }
    int indexOf(int start, const Element& element) const override { return m_storage->indexOf(element.get(), start); }
    void setCount(int count) override { m_storage->resize(count); }
    int getCount() override { return m_storage->getCount(); }
    int getCount() const override { return m_storage->getCount(); }
    Object* get(int index) override { return (*m_storage)[index].get(); }
    Object* get(int index) const override { return (*m_storage)[index].get(); }
    void set(int index, const Element& element) override { (*m_storage)[index] = element; }
    bool contains(const Element& element) const override { return indexOf(element) >= 0; }
    bool isEmpty() const override { return getCount() == 0; }
    void clear() override { m_storage->clear(); }
    void compact() override { m_storage->setCapacity(getCount()); }
    void sort(typename Interface::Compare compare, void* userData) override;
    void sort(bool ascending) override;

    int getCapacity() const noexcept { return m_storage->getCapacity(); }

protected:
    /// Elements on their way in or out. They are gathered before anything changes, as their source may be this array.
    using Elements = std::vector<Element>;

    explicit TArray(int growStep) : m_storage(make<Storage>(growStep > 0 ? growStep : Storage::kDefaultGrowStep)) {}

    const P<Storage>& getStorage() const noexcept { return m_storage; }

    template <class Array>
    static Elements copyElements(const Array& array) {
        Elements elements(array.getCount());
        for (int index = 0; index < std::ssize(elements); ++index)
            elements[index] = array.get(index);
        return elements;
    }

    void insertElements(int index, Elements elements);
    void removeElements(const Elements& elements);

private:
    const P<Storage> m_storage;
};

extern template class TArray<IArray, IBase, IEnum>;
extern template class TArray<IConstArray, const IBase, IConstEnum>;

} // namespace vimo
