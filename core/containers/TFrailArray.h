#pragma once

#include "core/containers/TCleaningSimpleArray.h"
#include "core/object/PFrail.h"

namespace vimo {

/// What the frail arrays of all interfaces share: the entries, by their root interface.
class CFrailArrayTemplateBase : public CObject {
public:
    int getCount() const noexcept { return m_entries.getCount(); }
    bool isEmpty() const noexcept { return getCount() == 0; }
    bool contains(const IBase* object) const noexcept { return m_entries.indexOf(object) >= 0; }

    /// Removes the first entry of this very object; false when there is none.
    bool remove(const IBase* object) { return m_entries.remove(object); }
    void removeAt(int index) { m_entries.removeAt(index); }
    void clear() { m_entries.clear(); }

protected:
    void append(IBase* object, bool holdsReference) { m_entries.append({object, holdsReference}); }
    IBase* at(int index) const noexcept { return m_entries[index].get(); }

private:
    TCleaningSimpleArray<PFrail<IBase>> m_entries;
};

/// A list of listeners, each owned or not. It takes no lock, and an object may be in it more than once.
template <class T>
class TFrailArray final : public CFrailArrayTemplateBase {
public:
    /// Appends an entry that keeps the element alive.
    void add(T* element) { append(element, true); }

    /// Appends an entry without a reference: the element must be removed before it dies.
    void addFrail(T* element) { append(element, false); }

    /// Adds no reference.
    T* get(int index) const noexcept { return dynamic_cast<T*>(at(index)); }

    /// Calls `visit(T*)` from the first entry to the last. Each element is kept alive for its call, in which it may
    /// add and remove entries.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (int index = 0; index < getCount(); ++index)
            visit(P<T>(get(index)).get());
    }

    /// The same from the last entry to the first; indexes that a call has emptied are skipped.
    template <class Visit>
    void forEachReversed(Visit&& visit) const {
        for (int index = getCount() - 1; index >= 0; --index) {
            if (index < getCount())
                visit(P<T>(get(index)).get());
        }
    }
};

} // namespace vimo
