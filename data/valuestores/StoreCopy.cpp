#include "data/valuestores/StoreCopy.h"

#include "core/object/Cast.h"

namespace vimo {

namespace {

void setValue(IValueStore& target, const String& name, const StoredValue& value) {
    std::visit(
        [&]<class T>(const T& stored) {
            if constexpr (std::is_same_v<T, String>)
                target.setString(name, stored);
            else if constexpr (std::is_same_v<T, int>)
                target.setInt(name, stored);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                target.setInt64(name, stored);
            else if constexpr (std::is_same_v<T, bool>)
                target.setBool(name, stored);
            else if constexpr (std::is_same_v<T, double>)
                target.setDouble(name, stored);
            else
                target.storeBinary(name, stored.get());
        },
        value);
}

} // namespace

void StoreCopy::check(const IValueStore& target) const {
    if (const IValueCheck* checker = tryCast<IValueCheck>(&target)) {
        std::vector<String> path;
        check(*checker, path);
    }
}

void StoreCopy::check(const IValueCheck& target, std::vector<String>& path) const {
    std::vector<String> valueNames;
    std::vector<String> sectionNames;
    for (const Value& value : values)
        valueNames.push_back(value.name);
    for (const Section& section : sections)
        sectionNames.push_back(section.name);
    target.checkNames(path, valueNames, sectionNames);

    for (const Value& value : values)
        target.checkValue(path, value.name, value.value);
    for (const Section& section : sections) {
        target.checkSection(path, section.name);
        path.push_back(section.name);
        section.content.check(target, path);
        path.pop_back();
    }
}

void StoreCopy::copyTo(IValueStore& target) const {
    for (const Value& value : values)
        setValue(target, value.name, value.value);
    for (const Section& section : sections) {
        if (const P<IValueStore> destination = target.openSection(section.name, IValueStore::kReadWrite))
            section.content.copyTo(*destination);
    }
}

} // namespace vimo
