#include "core/errors/ObjectErrors.h"
#include "data/BoxedValues.h"
#include "data/CValueList.h"
#include "data/uri/CURI.h"
#include "tests/support/TestNames.h"

#include <algorithm>
#include <cmath>

namespace vimo::test {
namespace {

TEST(BoxedValues, NumbersConvertAndAllElseGivesTheDefault) {
    constexpr int kDefault = 9;
    const struct {
        P<IBase> object;
        int asInt;
        std::int64_t asInt64;
        double asDouble;
    } cases[] = {
        {make<CInt>(-3), -3, -3, -3.0},
        {make<CInt64>(0x1'0000'0005), 5, 0x1'0000'0005, 4294967301.0},
        {make<CDouble>(-2.7), -2, -2, -2.7},
        {make<CFloat>(0.1f), 0, 0, 0.100000001490116119384765625},
        {make<CDouble>(-2147483648.5), INT32_MIN, INT32_MIN, -2147483648.5},
        {make<CDouble>(2147483648.0), kDefault, 2147483648, 2147483648.0},
        {make<CFloat>(0x1p63f), kDefault, kDefault, 0x1p63},
        {make<CBool>(true), kDefault, kDefault, kDefault},
        {String("12").get(), kDefault, kDefault, kDefault},
        {nullptr, kDefault, kDefault, kDefault},
    };
    for (const auto& [object, asInt, asInt64, asDouble] : cases) {
        SCOPED_TRACE(asDouble);
        EXPECT_EQ(getInt(object.get(), kDefault), asInt);
        EXPECT_EQ(getInt64(object.get(), kDefault), asInt64);
        EXPECT_EQ(getDouble(object.get(), kDefault), asDouble);
        EXPECT_FLOAT_EQ(getFloat(object.get(), kDefault), static_cast<float>(asDouble));
    }
    EXPECT_EQ(getFloat(make<CInt>(0x100'0001).get(), kDefault), 0x1p24f);
    EXPECT_EQ(getInt(make<CDouble>(NAN).get(), kDefault), kDefault);
    EXPECT_FALSE(getBool(make<CInt>(1).get(), false));
}

TEST(ValueList, GivesBackEachKindOfValue) {
    const P<IValueList> list = make<CValueList>(true);
    const P<IValueList> inner = make<CValueList>(true);
    const P<IURI> uri = make<CURI>("file:///a");
    list->setBool("bool", true);
    list->setInt("int", 5);
    list->setInt64("int64", INT64_MAX);
    list->setFloat("float", 0.25f);
    list->setDouble("double", 0.1);
    list->set("text", String("").get());
    list->set("uri", uri.get());
    list->setValueList("list", inner.get());

    EXPECT_TRUE(list->getBool("bool", false));
    EXPECT_EQ(list->getInt("int", 0), 5);
    EXPECT_EQ(list->getInt64("int64", 0), INT64_MAX);
    EXPECT_EQ(list->getFloat("float", 0), 0.25f);
    EXPECT_EQ(list->getDouble("double", 0), 0.1);
    EXPECT_EQ(utf8(list->getString("text", "default")), "");
    EXPECT_EQ(list->getURI("uri", nullptr), uri);
    EXPECT_EQ(list->getValueList("list", nullptr), inner);

    list->set("null", nullptr);
    list->set("null string", String().get());
    EXPECT_TRUE(list->contains("null"));
    for (const char* name : {"missing", "null", "null string", "bool"}) {
        EXPECT_EQ(list->getInt(name, 7), 7) << name;
        EXPECT_EQ(utf8(list->getString(name, "default")), "default") << name;
        EXPECT_EQ(list->getURI(name, uri.get()), uri) << name;
        EXPECT_EQ(list->getValueList(name, inner.get()), inner) << name;
    }
}

TEST(ValueList, ComparesNamesExactlyOrIgnoringCase) {
    const P<IValueList> exact = make<CValueList>(true);
    EXPECT_TRUE(exact->setInt("a", 1));
    EXPECT_TRUE(exact->setInt("A", 2));
    EXPECT_EQ(exact->getInt(L"a", 0), 1);

    const P<IValueList> folded = make<CValueList>(false);
    EXPECT_TRUE(folded->setInt(L"Höhe", 1));
    EXPECT_FALSE(folded->setInt(fromUTF8("HÖHE"), 2));
    EXPECT_EQ(namesOf(folded->getNames()), Names{"Höhe"});
    EXPECT_EQ(folded->getInt(L"höhe", 0), 2);
    EXPECT_TRUE(folded->remove(L"hÖhe"));
    EXPECT_FALSE(folded->remove(L"Höhe"));
}

TEST(ValueList, EnumeratesEveryNameOnce) {
    P<IValueList> list = make<CValueList>(true);
    const P<IConstEnum> names = list->getNames();
    EXPECT_THROW(names->next(), CEndOfEnumError);

    Names expected;
    for (int number = 0; number < 50; ++number)
        list->setInt(fromUTF8(expected.emplace_back(std::to_string(number))), number);
    list.reset();
    names->reset();
    EXPECT_TRUE(std::ranges::is_permutation(namesOf(names), expected));
}

TEST(ValueList, NamesComeInTheOrderOfTheirBuckets) {
    // A letter is its own hash: "a", "k" and "u" share one of the first ten buckets, "a" and "u" one of twenty.
    const P<IValueList> list = make<CValueList>(true);
    for (const char* name : {"a", "k", "d", "b", "u", "e", "f"})
        list->set(name, nullptr);
    EXPECT_EQ(namesOf(list->getNames()), (Names{"d", "e", "f", "u", "k", "a", "b"}));

    list->set("g", nullptr);
    EXPECT_EQ(namesOf(list->getNames()), (Names{"d", "e", "f", "g", "k", "a", "u", "b"}));
}

TEST(ValueList, CopiesShareTheValues) {
    const P<IValueList> list = make<CValueList>(false);
    list->setInt("Kept", 1);
    const P<IValueList> copy = list->clone();
    EXPECT_EQ(copy->get("KEPT"), list->get("kept"));
    copy->setInt("kept", 2);
    list->assign(list.get());
    EXPECT_EQ(list->getInt("kept", 0), 1);

    // From a list that nothing but the entry about to be cleared keeps alive.
    const P<IValueList> outer = make<CValueList>(true);
    outer->setValueList("inner", list->clone().get());
    const IValueList* const inner = outer->getValueList("inner", nullptr).get();
    outer->assign(inner);
    EXPECT_EQ(namesOf(outer->getNames()), Names{"Kept"});
    EXPECT_FALSE(outer->isCaseSensitive());
}

TEST(ValueList, KeepsArraysOfValueLists) {
    const P<IValueList> list = make<CValueList>(true);
    const P<IValueList> inner = make<CValueList>(true);
    const P<IArray> mixed = makeArray();
    mixed->add(inner);
    mixed->add(make<CInt>(1));
    list->setArray("as it is", mixed.get());
    list->setValueListArray("filtered", mixed.get());
    list->setValueList("no array", inner.get());

    EXPECT_THROW(list->getValueListArray("as it is"), CCastError);
    EXPECT_TRUE(list->getValueListArray("no array")->isEmpty());
    list->getValueListArray("filtered")->clear();
    const P<IArray> filtered = list->getValueListArray("filtered");
    ASSERT_EQ(filtered->getCount(), 2);
    EXPECT_EQ(filtered->get(0), inner.get());
    EXPECT_EQ(filtered->get(1), nullptr);
}

} // namespace
} // namespace vimo::test
