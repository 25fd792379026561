/*
 * Checks how the containers grow, what they own and when they let go of it. Reference counts and
 * the death callbacks of probes make ownership visible from outside, so the tests need no access
 * to a container's insides. The hash table is checked by its bucket count, its lookups and a full
 * walk over its nodes.
 */
#include "core/containers/TFrailArray.h"
#include "core/containers/TSimpleHashTable.h"
#include "tests/core/CProbe.h"
#include "tests/support/TestText.h"

#include <map>
#include <vector>

namespace vimo::test {
namespace {

using Array = TCleaningSimpleArray<P<IBase>>;

// Counts every reference ever taken, not those still held, so a copy that is released again at
// once still shows.
class CCountingObject final : public CObject {
public:
    void addRef() const noexcept override {
        ++referencesTaken;
        CObject::addRef();
    }

    mutable int referencesTaken = 0;
};

std::vector<P<IBase>> contents(const Array& array) {
    return {array.begin(), array.end()};
}

TEST(SimpleArray, GrowsByItsStepAndMovesItsElements) {
    const P<CCountingObject> object = make<CCountingObject>();
    Array array;
    array.append(object);
    EXPECT_EQ(array.getCapacity(), 10);
    while (array.getCount() < 11)
        array.append(array[0]); // The eleventh comes out of the block that is being replaced.
    // The step is ten: the eleventh element takes the capacity from 10 to 20.
    EXPECT_EQ(array.getCapacity(), 20);
    EXPECT_EQ(array[10], object);
    // One reference for each of the eleven appends. Had the growth copied the ten old elements
    // instead of moving them, there would be 21.
    EXPECT_EQ(object->referencesTaken, 11);

    array.reserve(45);
    // An explicit reservation is exact and not rounded up to the step, which would give 50.
    EXPECT_EQ(array.getCapacity(), 45);
}

TEST(SimpleArray, ReleasesWhatItGivesUp) {
    const P<CProbe> a = make<CProbe>();
    const P<CProbe> b = make<CProbe>();
    const P<CProbe> c = make<CProbe>();
    Array array;
    for (const auto& element : {a, b, c, b})
        array.append(element);

    // Only the first match goes: a, b, c, b becomes a, c, b. The two references left are the local
    // `b` and the last element.
    EXPECT_TRUE(array.remove(b.get()));
    EXPECT_EQ(contents(array), (std::vector<P<IBase>>{a, c, b}));
    EXPECT_EQ(b->getReferenceCount(), 2);

    // A capacity below the count cuts off the tail, so c and b are released and only a stays.
    array.setCapacity(1);
    EXPECT_EQ(contents(array), (std::vector<P<IBase>>{a}));
    EXPECT_EQ(b->getReferenceCount(), 1);
    EXPECT_FALSE(array.remove(b.get()));
}

TEST(SimpleArray, CopiesOverlappingRangesInBothDirections) {
    const P<IBase> a = make<CProbe>();
    const P<IBase> b = make<CProbe>();
    Array array(1);
    array.append(a);
    array.append(b);

    // The arguments are target, source and count: slots 0 and 1 go to 1 and 2. Copying from the
    // front would overwrite b before it is read and end in a, a, a.
    array.moveRange(1, 0, 2);
    array.setCount(3);
    EXPECT_EQ(contents(array), (std::vector{a, a, b}));
    // The other direction: a, a, b becomes a, b, b. Copying from the back would give b, b, b.
    array.moveRange(0, 1, 2);
    EXPECT_EQ(contents(array), (std::vector{a, b, b}));
}

TEST(FrailArray, OwnsOnlyWhatWasAddedAsOwned) {
    const P<CProbe> owned = make<CProbe>();
    const P<CProbe> frail = make<CProbe>();
    {
        TFrailArray<CProbe> array;
        array.addFrail(frail.get());
        array.add(owned.get());
        EXPECT_EQ(owned->getReferenceCount(), 2);
        EXPECT_EQ(frail->getReferenceCount(), 1);
    }
    EXPECT_EQ(owned->getReferenceCount(), 1);
    EXPECT_EQ(frail->getReferenceCount(), 1);
}

TEST(FrailArray, ElementOutlivesTheCallInWhichItEmptiesTheList) {
    int deaths = 0;
    TFrailArray<CProbe> array;
    for (int index = 0; index < 3; ++index)
        array.add(make<CProbe>([&] { ++deaths; }).get());

    int calls = 0;
    array.forEachReversed([&](CProbe*) {
        ++calls;
        // The walk begins with the last probe. Clearing kills the other two at once, while the
        // walk itself keeps the current one alive until the callback returns, which makes the
        // third death.
        array.clear();
        EXPECT_EQ(deaths, 2);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(deaths, 3);
}

TEST(SimpleHashTable, KeepsEveryEntryWhileItGrows) {
    // The table doubles at 8 entries in 10 buckets and at 16 in 20, but not yet at 15 in 20.
    const std::map<int, int> bucketsAtCount = {{1, 10}, {7, 10}, {8, 20}, {15, 20}, {16, 40}};
    TSimpleHashTable<String, int> table;
    for (int count = 1; count <= 100; ++count) {
        table.set(fromUTF8(std::to_string(count)), count);
        if (bucketsAtCount.contains(count)) {
            EXPECT_EQ(table.getBucketCount(), bucketsAtCount.at(count)) << count;
        }
    }
    for (int even = 2; even <= 100; even += 2)
        EXPECT_TRUE(table.remove(fromUTF8(std::to_string(even))));

    int sum = 0;
    for (const auto* node = table.getFirst(); node; node = table.getNext(*node))
        sum += node->value;
    // The odd numbers from 1 to 99 are left, fifty of them with the sum 2500. An entry lost or met
    // twice on the walk would change the sum.
    EXPECT_EQ(sum, 50 * 50);
    EXPECT_EQ(table.getCount(), 50);
}

TEST(SimpleHashTable, ComparesKeysByTheirExactCharacters) {
    TSimpleHashTable<String, int> table;
    EXPECT_FALSE(table.remove("key"));
    table.set("key", 1);
    table.set("Key", 2);
    // The wide literal makes the same key as the narrow one, so this replaces the 1, while "Key"
    // stays an entry of its own.
    table.set(L"key", 3);
    EXPECT_EQ(table.getCount(), 2);
    EXPECT_EQ(table.find("key")->value, 3);

    table.clear();
    EXPECT_EQ(table.find("key"), nullptr);
    EXPECT_EQ(table.getBucketCount(), 0);
}

} // namespace
} // namespace vimo::test
