#include "data/TArray.h"

#include "core/object/Cast.h"
#include "core/object/IComparable.h"

#include <span>

namespace vimo {

namespace {

template <class Enum>
auto takeRemaining(Enum& enumeration) {
    std::vector<decltype(enumeration.next())> elements;
    while (enumeration.hasMore())
        elements.push_back(enumeration.next());
    return elements;
}

/// Written out, not `std::sort_heap`: it only ever swaps, so a comparison that throws loses no element, and the order
/// of equal elements does not depend on the standard library.
template <class Element, class Compare>
void heapSort(std::span<Element> elements, const Compare& compare) {
    const auto siftDown = [&](std::size_t node, std::size_t heapSize) {
        for (std::size_t child = 2 * node + 1; child < heapSize; child = 2 * node + 1) {
            if (child + 1 < heapSize && compare(elements[child + 1], elements[child]) > 0)
                ++child;
            if (compare(elements[node], elements[child]) >= 0)
                return;
            swap(elements[node], elements[child]);
            node = child;
        }
    };

    for (std::size_t node = elements.size() / 2; node > 0; --node)
        siftDown(node - 1, elements.size());
    for (std::size_t heapSize = elements.size(); heapSize > 1; --heapSize) {
        swap(elements.front(), elements[heapSize - 1]);
        siftDown(0, heapSize - 1);
    }
}

/// -1, 0 or 1.
int compareNaturally(const IBase* first, const IBase* second) {
    if (!first || !second)
        return (first != nullptr) - (second != nullptr);
    return std::clamp(cast<IComparable>(first)->compareTo(second), -1, 1);
}

} // namespace

template <class Interface, class Object, class Enum>
void TArray<Interface, Object, Enum>::insert(int index, const Element& element) {
    add(element);
    if (index != IArray::kEnd)
        move(index, getCount() - 1);
}

template <class Interface, class Object, class Enum>
void TArray<Interface, Object, Enum>::insertAll(int index, Enum* elements) {
    const int count = elements->getCount();
    Elements taken = count < 0 ? takeRemaining(*elements) : Elements(count);
    std::generate_n(taken.begin(), count, [elements] { return elements->next(); });
    insertElements(index, std::move(taken));
}

template <class Interface, class Object, class Enum>
void TArray<Interface, Object, Enum>::insertElements(int index, Elements elements) {
    Storage& storage = *m_storage;
    const int oldCount = storage.getCount();
    storage.reserve(std::int64_t{oldCount} + std::ssize(elements));
    for (Element& element : elements)
        storage.append(std::move(element));
    if (index != IArray::kEnd)
        std::rotate(storage.begin() + index, storage.begin() + oldCount, storage.end());
}

template <class Interface, class Object, class Enum>
void TArray<Interface, Object, Enum>::removeAll(Enum* elements) {
    removeElements(takeRemaining(*elements));
}

template <class Interface, class Object, class Enum>
void TArray<Interface, Object, Enum>::removeElements(const Elements& elements) {
    for (const Element& element : elements)
        remove(element);
}

template <class Interface, class Object, class Enum>
void TArray<Interface, Object, Enum>::moveTo(int index, const Element& element) {
    const int fromIndex = indexOf(element);
    if (fromIndex < 0)
        insert(index, element);
    else
        move(index == IArray::kEnd ? getCount() : index, fromIndex);
}

template <class Interface, class Object, class Enum>
void TArray<Interface, Object, Enum>::move(int toIndex, int fromIndex) {
    Element* const from = m_storage->begin() + fromIndex;
    Element* const to = m_storage->begin() + toIndex;
    if (to <= from)
        std::rotate(to, from, from + 1);
    else
        std::rotate(from, from + 1, to);
}

template <class Interface, class Object, class Enum>
void TArray<Interface, Object, Enum>::sort(typename Interface::Compare compare, void* userData) {
    heapSort(std::span(m_storage->begin(), m_storage->end()),
             [=](const Element& first, const Element& second) { return compare(&first, &second, userData); });
}

template <class Interface, class Object, class Enum>
void TArray<Interface, Object, Enum>::sort(bool ascending) {
    heapSort(std::span(m_storage->begin(), m_storage->end()), [=](const Element& first, const Element& second) {
        const int order = compareNaturally(first.get(), second.get());
        return ascending ? order : -order;
    });
}

template class TArray<IArray, IBase, IEnum>;
template class TArray<IConstArray, const IBase, IConstEnum>;

} // namespace vimo
