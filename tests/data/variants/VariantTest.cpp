#include "data/variants/CVariant.h"

#include "core/object/Cast.h"
#include "data/IArray.h"
#include "data/variants/CVariantArray.h"
#include "data/variants/CVariantMap.h"
#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

TEST(VariantMap, KeepsEachKeyOnceInCodePointOrder) {
    CVariantMap map;
    for (const wchar_t* key : {L"B", L"😁", L"a", L"A", L"\xFFFD", L"AB", L"gone"})
        map.setInt64(key, 1);
    map.setInt64("a", 2);
    map.remove("gone");
    map.remove("absent");

    const P<IArray> keys = map.getKeys();
    std::string listed;
    for (int i = 0; i < keys->getCount(); ++i)
        listed += utf8(cast<IString>(keys->get(i))) + ' ';
    EXPECT_EQ(listed, "A AB B a \uFFFD 😁 ");
    EXPECT_EQ(map.getInt64(L"a", 0), 2);
    EXPECT_FALSE(map.get("gone"));
}

TEST(VariantMap, TypedGettersAcceptTheirOwnClassOnly) {
    const P<CVariantMap> inner = make<CVariantMap>(), fallback = make<CVariantMap>();
    CVariantMap map;
    map.setString("s", "1");
    map.setInt64("i", 1);
    map.setBool("b", true);
    map.setDouble("d", 1);
    map.set("m", inner.get());
    for (const String key : {"s", "i", "b", "d", "m", "absent"}) {
        EXPECT_EQ(map.getString(key, "no"), key == L"s" ? L"1" : L"no");
        EXPECT_EQ(map.getInt64(key, 7), key == L"i" ? 1 : 7);
        EXPECT_EQ(map.getBool(key, false), key == L"b");
        EXPECT_EQ(map.getDouble(key, 7), key == L"d" ? 1 : 7);
        EXPECT_EQ(map.getMap(key, fallback.get()).get(), key == L"m" ? inner.get() : fallback.get());
    }
}

TEST(Variant, ClonesDeeplyAndDescribesItself) {
    const P<CVariantArray> array = make<CVariantArray>();
    const P<CVariantMap> inner = make<CVariantMap>();
    const P<IVariant> elements[] = {inner,
                                    make<CVariantString>(L"中"),
                                    make<CVariantInt64>(-5),
                                    make<CVariantDouble>(1e20),
                                    make<CVariantBoolean>(false),
                                    make<CVariantNull>()};
    for (const P<IVariant>& element : elements)
        array->add(element.get());
    CVariantMap map;
    map.set("list", array.get());
    map.setBool("flag", true);

    const P<IVariant> copy = map.clone();
    inner->setBool("later", true);
    array->add(inner.get());
    EXPECT_EQ(utf8(copy->toString()), "Key: flag\nValue: true\nKey: list\nValue: , 中, -5, 1e+20, false, null\n");
}

} // namespace
} // namespace vimo::test
