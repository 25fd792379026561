#include "core/errors/ObjectErrors.h"
#include "data/BoxedValues.h"
#include "data/CConstArray.h"
#include "tests/data/Letters.h"

#include <functional>
#include <gtest/gtest.h>

namespace vimo::test {
namespace {

/// Hides the count of an enumeration.
class CUncountedEnum final : public CObject, public IEnum {
public:
    explicit CUncountedEnum(P<IEnum> elements) : m_elements(std::move(elements)) {}

    bool hasMore() override { return m_elements->hasMore(); }
    int getCount() override { return kUnknownCount; }
    P<IBase> next() override { return m_elements->next(); }
    void reset() override { m_elements->reset(); }

private:
    const P<IEnum> m_elements;
};

template <class Array>
class AnyArray : public testing::Test {
protected:
    struct Change {
        const char* expected;
        std::function<void(Array&)> apply;
    };

    /// Applies each change to an array of its own.
    void expectChanges(std::string_view before, std::initializer_list<Change> changes) {
        for (const Change& change : changes) {
            const P<Array> array = letters.array<Array>(before);
            change.apply(*array);
            EXPECT_EQ(wordOf(array->getConstEnum()), change.expected) << "change " << &change - changes.begin();
        }
    }

    static auto enumerate(Array& array) {
        if constexpr (std::same_as<Array, CArray>)
            return array.getEnum();
        else
            return array.getConstEnum();
    }

    Letters letters;
};

using Arrays = testing::Types<CArray, CConstArray>;
TYPED_TEST_SUITE(AnyArray, Arrays);

TYPED_TEST(AnyArray, ChangesOneElement) {
    Letters& l = this->letters;
    this->expectChanges("ABCD", {
                                    {"ABCDX", [&](auto& a) { a.insert(IArray::kEnd, l['X']); }},
                                    {"ABCDX", [&](auto& a) { a.insert(4, l['X']); }},
                                    {"A-BCD", [&](auto& a) { a.insert(1, nullptr); }},
                                    {"ABXCD", [&](auto& a) { a.insertBefore(l['C'], l['X']); }},
                                    {"ABCDX", [&](auto& a) { a.insertBefore(l['Z'], l['X']); }},
                                    {"ACD", [&](auto& a) { EXPECT_TRUE(a.remove(l['B'])); }},
                                    {"ABCD", [&](auto& a) { EXPECT_FALSE(a.remove(make<CLetter>('B'))); }},
                                    {"ABC", [&](auto& a) { a.removeAt(3); }},
                                    {"AXCD", [&](auto& a) { a.set(1, l['X']); }},
                                    {"CABD", [&](auto& a) { a.moveTo(0, l['C']); }},
                                    {"BCAD", [&](auto& a) { a.moveTo(3, l['A']); }},
                                    {"BCDA", [&](auto& a) { a.moveTo(IArray::kEnd, l['A']); }},
                                    {"AZBCD", [&](auto& a) { a.moveTo(1, l['Z']); }},
                                    {"ACDB", [&](auto& a) { a.move(4, 1); }},
                                    {"ABCD", [&](auto& a) { a.move(1, 1); }},
                                    {"ABCD", [&](auto& a) { a.move(2, 1); }},
                                });
}

TYPED_TEST(AnyArray, ChangesManyElements) {
    Letters& l = this->letters;
    const P<IArray> xy = l.array("XY");
    this->expectChanges("ABA",
                        {
                            {"AXYBA", [&](auto& a) { a.insertAll(1, xy.get()); }},
                            {"ABAXY", [&](auto& a) { a.insertAll(IArray::kEnd, xy.get()); }},
                            {"XYABA", [&](auto& a) { a.insertAllBefore(l['A'], xy.get()); }},
                            {"ABAYX", [&](auto& a) { a.addAll(xy->getReverseEnum().get()); }},
                            {"AXYBA", [&](auto& a) { a.insertAllBefore(l['B'], xy->getEnum().get()); }},
                            {"ABXYA", [&](auto& a) { a.insertAll(2, make<CUncountedEnum>(xy->getEnum()).get()); }},
                            {"BA", [&](auto& a) { a.removeAll(l.array("XA")->getEnum().get()); }},
                            {"ABA--", [&](auto& a) { a.setCount(5); }},
                            {"", [&](auto& a) { a.removeAll(); }},
                        });
}

TYPED_TEST(AnyArray, MayBeItsOwnArgument) {
    this->expectChanges("ABC", {
                                   {"AABCBC", [&](auto& a) { a.insertAll(1, &a); }},
                                   {"ABABCC", [&](auto& a) { a.insertAllBefore(this->letters['C'], &a); }},
                                   {"ABCABC", [&](auto& a) { a.addAll(this->enumerate(a).get()); }},
                                   {"AABCBC", [&](auto& a) { a.insertAll(1, this->enumerate(a).get()); }},
                                   {"", [&](auto& a) { a.removeAll(this->enumerate(a).get()); }},
                               });
}

TEST(Array, AddsAndRemovesItself) {
    const P<IArray> array = Letters().array("AB");
    array->addAll(array.get());
    array->addAll(make<CUncountedEnum>(array->getEnum()).get());
    EXPECT_EQ(wordOf(array->getEnum()), "ABABABAB");
    array->removeAll(array.get());
    EXPECT_TRUE(array->isEmpty());
}

TYPED_TEST(AnyArray, FindsByIdentityAndReleasesWhatLeaves) {
    const P<CLetter> a = this->letters['A'];
    const int unheld = a->getReferenceCount();
    const P<TypeParam> array = this->letters.template array<TypeParam>("BA-AA");
    EXPECT_EQ(array->indexOf(a), 1);
    EXPECT_EQ(array->indexOf(2, a), 3);
    EXPECT_EQ(array->indexOf(9, a), -1);
    EXPECT_TRUE(array->contains(nullptr));
    EXPECT_FALSE(array->contains(make<CLetter>('A')));

    array->setCount(4);
    array->removeAt(1);
    EXPECT_EQ(a->getReferenceCount(), unheld + 1);
    array->clear();
    EXPECT_EQ(a->getReferenceCount(), unheld);
}

TYPED_TEST(AnyArray, Sorts) {
    const auto byCode = [](const auto* first, const auto* second, void* sign) {
        return *static_cast<int*>(sign) * (cast<CLetter>(*first)->name - cast<CLetter>(*second)->name);
    };
    int sign = -1;
    this->expectChanges("dF-aCb-Eg",
                        {{"--abCdEFg", [](auto& a) { a.sort(true); }}, {"gFEdCba--", [](auto& a) { a.sort(false); }}});
    this->expectChanges("bCaB", {{"baCB", [&](auto& a) { a.sort(byCode, &sign); }}});
    this->expectChanges("", {{"", [](auto& a) { a.sort(true); }}});
}

TEST(Array, ASortThatFailsLosesNoElement) {
    const P<IArray> array = Letters().array("DBCA");
    const P<IBase> box = make<CInt>(1);
    array->insert(2, box);
    EXPECT_THROW(array->sort(true), CCastError);

    EXPECT_TRUE(array->remove(box));
    array->sort(true);
    EXPECT_EQ(wordOf(array->getEnum()), "ABCD");
}

TEST(Array, GrowsByItsStep) {
    const P<CArray> array = make<CArray>(3);
    array->setCount(1);
    EXPECT_EQ(array->getCapacity(), 3);
    array->addAll(Letters().array("ABCDEFG").get());
    EXPECT_EQ(array->getCapacity(), 8);
    array->setCount(2);
    array->compact();
    EXPECT_EQ(array->getCapacity(), 2);

    const P<CArray> standard = make<CArray>(0);
    standard->add(nullptr);
    EXPECT_EQ(standard->getCapacity(), 10);
}

TEST(Array, EnumerationsSeeChangesAndOutliveIt) {
    Letters letters;
    P<IArray> array = letters.array("AB");
    const P<IEnum> forward = array->getEnum();
    const P<IConstEnum> reverse = array->getConstReverseEnum();
    array->add(letters['C']);
    array.reset();

    EXPECT_EQ(wordOf(forward), "ABC");
    EXPECT_THROW(forward->next(), CEndOfEnumError);
    EXPECT_EQ(wordOf(reverse), "BA");
    EXPECT_THROW(reverse->next(), CEndOfEnumError);
    EXPECT_EQ(reverse->getCount(), 3);
    reverse->reset();
    EXPECT_EQ(wordOf(reverse), "CBA");
}

} // namespace
} // namespace vimo::test
