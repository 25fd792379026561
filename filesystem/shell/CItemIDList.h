#pragma once

#include "core/object/CObject.h"
#include "core/win32/Com.h"

#include <shtypes.h>

#include <cstddef>
#include <span>

namespace vimo::win32 {

/// Owns an item-ID list, the address of an item in the shell's namespace. The list without items is the desktop, and
/// the null list, which is no list at all, stands for it too.
///
/// An operation that cannot allocate throws `CError` and leaves the list as it was.
class CItemIDList final : public CObject {
public:
    /// The null list.
    CItemIDList() = default;
    CItemIDList(const CItemIDList& other) : CObject(other) { assign(other); }
    CItemIDList& operator=(const CItemIDList&) = delete;

    /// Copies the list or, without `copy`, takes over its block, which must come from `CoTaskMemAlloc`.
    CItemIDList(ITEMIDLIST* list, bool copy);
    explicit CItemIDList(TaskMemory<ITEMIDLIST> list) noexcept : m_list(std::move(list)) {}

    void assign(const CItemIDList& other) { copyFrom(other.get()); }
    void copyFrom(const ITEMIDLIST* list);

    void appendItem(const SHITEMID* item);
    void append(const CItemIDList& other);

    /// False when there is no item.
    bool removeLast();

    /// Gives all items but the last, and the last. Without items `parent` becomes null and `last` a copy of this list.
    void split(P<CItemIDList>& parent, P<CItemIDList>& last) const;

    /// These two give null when there is no further item.
    const SHITEMID* getFirstItem() const noexcept;
    static const SHITEMID* getNextItem(const SHITEMID* item) noexcept;

    /// Whether there is a list and it has no items.
    bool isEmpty() const noexcept { return !isNull() && !getFirstItem(); }
    bool isNull() const noexcept { return !m_list; }

    /// The list for a call of the shell; it stays this object's.
    const ITEMIDLIST* get() const noexcept { return m_list.get(); }

    /// Bytes that hold whole items, without a terminator.
    using Items = std::span<const std::byte>;

    /// The items of a list, which may be null.
    static Items getItems(const ITEMIDLIST* list) noexcept;
    static Items getItemsButLast(const ITEMIDLIST* list) noexcept;
    static Items getLastItem(const ITEMIDLIST* list) noexcept;

    /// A new list of these items; null when there is no memory.
    static TaskMemory<ITEMIDLIST> allocate(Items first, Items second = {}) noexcept;

private:
    void setItems(Items first, Items second = {});

    TaskMemory<ITEMIDLIST> m_list;
};

} // namespace vimo::win32
