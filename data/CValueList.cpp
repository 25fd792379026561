/*
 * Maps names to objects of any kind through a shared table. `toKey` makes the lookup key, while
 * each node also keeps the name as it was first given, which `getNames` reports. Typed setters box
 * their value and store it through `set`; typed getters fetch the object and fall back to the
 * default when it is missing or of another kind.
 */
#include "data/CValueList.h"

#include "core/errors/ObjectErrors.h"
#include "core/object/Cast.h"
#include "data/BoxedValues.h"
#include "data/uri/IURI.h"

namespace vimo {

namespace {

// The result takes its own reference, so it outlives the `value` it was cast from.
template <class T>
P<T> castOr(const P<IBase>& value, T* defaultValue) {
    T* const typed = tryCast<T>(value);
    return typed ? typed : defaultValue;
}

} // namespace

// Walks the table's nodes and yields the stored names, not the keys. The count is unknown, so
// readers must go by `hasMore`.
class CValueList::CNameEnum final : public CObject, public IConstEnum {
public:
    explicit CNameEnum(PC<Table> table) : m_table(std::move(table)), m_node(m_table->getFirst()) {}

    bool hasMore() override { return m_node != nullptr; }
    int getCount() override { return kUnknownCount; }
    void reset() override { m_node = m_table->getFirst(); }

private:
    PC<IBase> nextConst() override {
        if (!m_node)
            throw CEndOfEnumError(this);
        // The successor is looked up from the current node before `m_node` changes, and the old
        // node then gives the name.
        return std::exchange(m_node, m_table->getNext(*m_node))->value.name.get();
    }

    // Shares ownership of the table, so the enumeration may outlive its list. It must be declared
    // before `m_node`, whose initializer reads it.
    const PC<Table> m_table;
    const Table::Node* m_node;
};

// Every lookup and removal must go through here. Without case sensitivity, "Title" and "TITLE"
// both become "title".
String CValueList::toKey(const String& name) const {
    return m_isCaseSensitive ? name : name.toLowerCase();
}

bool CValueList::contains(const String& name) const {
    return m_table->find(toKey(name)) != nullptr;
}

// Null may mean a missing name or a stored null; `contains` tells them apart.
P<IBase> CValueList::get(const String& name) const {
    const Table::Node* node = m_table->find(toKey(name));
    return node ? node->value.value : nullptr;
}

bool CValueList::getBool(const String& name, bool defaultValue) const {
    // The qualifier is needed because the member hides the free function of that name. The
    // temporary reference keeps the object alive until the call ends.
    return vimo::getBool(get(name).get(), defaultValue);
}

int CValueList::getInt(const String& name, int defaultValue) const {
    // Accepts any boxed number: a stored double of 2.9 gives 2.
    return vimo::getInt(get(name).get(), defaultValue);
}

std::int64_t CValueList::getInt64(const String& name, std::int64_t defaultValue) const {
    return vimo::getInt64(get(name).get(), defaultValue);
}

float CValueList::getFloat(const String& name, float defaultValue) const {
    return vimo::getFloat(get(name).get(), defaultValue);
}

double CValueList::getDouble(const String& name, double defaultValue) const {
    return vimo::getDouble(get(name).get(), defaultValue);
}

String CValueList::getString(const String& name, const String& defaultValue) const {
    const P<IBase> value = get(name);
    // Only string objects count. A boxed number is not turned into text but gives the default, as
    // does a null string.
    const String text(tryCast<IString>(value));
    return text->isNull() ? defaultValue : text;
}

P<IURI> CValueList::getURI(const String& name, IURI* defaultValue) const {
    return castOr(get(name), defaultValue);
}

P<IValueList> CValueList::getValueList(const String& name, IValueList* defaultValue) const {
    return castOr(get(name), defaultValue);
}

P<IArray> CValueList::getValueListArray(const String& name) const {
    // The result is always a new array, empty if the name is missing or holds no array. Adding to
    // it does not change the stored one, but the value lists in it are the same objects.
    P<IArray> lists = makeArray();
    const P<IBase> value = get(name);
    if (const P<IArray> stored = tryCast<IArray>(value)) {
        for (int index = 0; index < stored->getCount(); ++index)
            lists->add(cast<IValueList>(stored->get(index)));
    }
    return lists;
}

// Returns true only for a new name. On replacement the first spelling stays: after "Title",
// setting "TITLE" in a list that ignores case changes the value, and `getNames` still yields
// "Title".
bool CValueList::set(const String& name, IBase* value) {
    const String key = toKey(name);
    if (Table::Node* node = m_table->find(key)) {
        node->value.value = value;
        return false;
    }
    m_table->set(key, {name, value});
    return true;
}

bool CValueList::setInt(const String& name, int value) {
    return set(name, make<CInt>(value).get());
}

bool CValueList::setInt64(const String& name, std::int64_t value) {
    // The box keeps all 64 bits, but `getInt` would read 5000000000 back as 705032704, its low 32
    // bits.
    return set(name, make<CInt64>(value).get());
}

bool CValueList::setBool(const String& name, bool value) {
    return set(name, make<CBool>(value).get());
}

bool CValueList::setDouble(const String& name, double value) {
    return set(name, make<CDouble>(value).get());
}

bool CValueList::setFloat(const String& name, float value) {
    return set(name, make<CFloat>(value).get());
}

bool CValueList::setValueListArray(const String& name, const IArray* value) {
    // Stores a new array, so later additions to `value` do not show here. An element that is no
    // value list is passed on as null instead of being skipped.
    const P<IArray> lists = makeArray();
    for (int index = 0; index < value->getCount(); ++index)
        lists->add(tryCast<IValueList>(value->get(index)));
    return set(name, lists.get());
}

bool CValueList::remove(const String& name) {
    return m_table->remove(toKey(name));
}

P<IConstEnum> CValueList::getNames() const {
    return make<CNameEnum>(m_table);
}

P<IValueList> CValueList::clone() const {
    return make<CValueList>(this);
}

void CValueList::assign(const IValueList* other) {
    // Clearing first would otherwise leave nothing to copy.
    if (other == this)
        return;

    // The other list may be alive only as a value of this one.
    const PC<IValueList> source = other;
    clear();
    // Must be set after clearing and before the first `set`, which builds keys by it. A
    // case-sensitive source with "A" and "a" would otherwise lose one of them in a list that
    // ignored case. The values themselves are shared with the source.
    m_isCaseSensitive = source->isCaseSensitive();
    for (const P<IConstEnum> names = source->getNames(); names->hasMore();) {
        const PC<IBase> next = names->next();
        const String name(cast<IString>(next));
        set(name, source->get(name).get());
    }
}

} // namespace vimo
