#pragma once

#include "core/object/Cast.h"
#include "core/object/IComparable.h"
#include "data/CArray.h"

#include <map>
#include <string>
#include <string_view>

namespace vimo::test {

/// An element that is known by a letter. Letters compare ignoring case.
class CLetter final : public CObject, public IComparable {
public:
    explicit CLetter(char letter) : name(letter) {}

    int compareTo(const IBase* other) const override {
        return std::tolower(name) - std::tolower(cast<CLetter>(other)->name);
    }

    const char name;
};

/// Writes collections as words: each letter is always the same object, and "-" is null.
class Letters {
public:
    P<CLetter> operator[](char name) {
        return name == '-' ? nullptr : m_letters.try_emplace(name, make<CLetter>(name)).first->second;
    }

    template <class Array = CArray>
    P<Array> array(std::string_view word) {
        P<Array> result = make<Array>();
        for (const char name : word)
            result->add((*this)[name]);
        return result;
    }

private:
    std::map<char, P<CLetter>> m_letters;
};

/// What is left of an enumeration of letters.
inline std::string wordOf(const P<IConstEnum>& letters) {
    std::string word;
    while (letters->hasMore()) {
        const auto next = letters->next();
        const PC<CLetter> letter = cast<CLetter>(next);
        word += letter ? letter->name : '-';
    }
    return word;
}

} // namespace vimo::test
