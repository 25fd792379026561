#include "filesystem/shell/CItemIDList.h"

#include "core/errors/CException.h"

#include <algorithm>

namespace vimo::win32 {

namespace {

constexpr std::size_t kTerminatorSize = sizeof(SHITEMID::cb);

const SHITEMID* itemOrNull(const void* position) noexcept {
    const auto* item = static_cast<const SHITEMID*>(position);
    return item && item->cb != 0 ? item : nullptr;
}

CItemIDList::Items bytesOf(const SHITEMID* item) noexcept {
    return {reinterpret_cast<const std::byte*>(item), item ? item->cb : 0u};
}

} // namespace

CItemIDList::CItemIDList(ITEMIDLIST* list, bool copy) {
    if (copy)
        copyFrom(list);
    else
        m_list.reset(list);
}

void CItemIDList::copyFrom(const ITEMIDLIST* list) {
    if (list)
        setItems(getItems(list));
    else
        m_list.reset();
}

void CItemIDList::appendItem(const SHITEMID* item) {
    setItems(getItems(get()), bytesOf(item));
}

void CItemIDList::append(const CItemIDList& other) {
    setItems(getItems(get()), getItems(other.get()));
}

bool CItemIDList::removeLast() {
    if (!getFirstItem())
        return false;
    setItems(getItemsButLast(get()));
    return true;
}

void CItemIDList::split(P<CItemIDList>& parent, P<CItemIDList>& last) const {
    // The results are assigned in the end, since either may hold the only reference to this list.
    P<CItemIDList> front = make<CItemIDList>(*this);
    const P<CItemIDList> back = make<CItemIDList>(*this);
    if (front->removeLast())
        back->setItems(getLastItem(get()));
    else
        front.reset();
    parent = front;
    last = back;
}

const SHITEMID* CItemIDList::getFirstItem() const noexcept {
    return itemOrNull(get());
}

const SHITEMID* CItemIDList::getNextItem(const SHITEMID* item) noexcept {
    const Items bytes = bytesOf(item);
    return itemOrNull(bytes.data() + bytes.size());
}

CItemIDList::Items CItemIDList::getItems(const ITEMIDLIST* list) noexcept {
    std::size_t size = 0;
    for (const SHITEMID* item = itemOrNull(list); item; item = getNextItem(item))
        size += item->cb;
    return {reinterpret_cast<const std::byte*>(list), size};
}

CItemIDList::Items CItemIDList::getItemsButLast(const ITEMIDLIST* list) noexcept {
    const Items items = getItems(list);
    return items.first(items.size() - getLastItem(list).size());
}

CItemIDList::Items CItemIDList::getLastItem(const ITEMIDLIST* list) noexcept {
    const SHITEMID* last = nullptr;
    for (const SHITEMID* item = itemOrNull(list); item; item = getNextItem(item))
        last = item;
    return bytesOf(last);
}

TaskMemory<ITEMIDLIST> CItemIDList::allocate(Items first, Items second) noexcept {
    void* const block = CoTaskMemAlloc(first.size() + second.size() + kTerminatorSize);
    if (block) {
        std::byte* end = std::copy(first.begin(), first.end(), static_cast<std::byte*>(block));
        end = std::copy(second.begin(), second.end(), end);
        std::fill_n(end, kTerminatorSize, std::byte{});
    }
    return TaskMemory<ITEMIDLIST>(static_cast<ITEMIDLIST*>(block));
}

void CItemIDList::setItems(Items first, Items second) {
    TaskMemory<ITEMIDLIST> list = allocate(first, second);
    if (!list)
        throw CError(L"could not allocate memory");
    m_list = std::move(list);
}

} // namespace vimo::win32
