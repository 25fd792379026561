#include "data/CEmptyEnum.h"
#include "data/CMultiEnum.h"
#include "data/CPartitionedBucket.h"
#include "tests/data/Letters.h"
#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

TEST(MultiEnum, RunsThroughItsEnumerationsInTurn) {
    Letters letters;
    const P<CMultiEnum> all = make<CMultiEnum>();
    all->add(make<CEmptyEnum>());
    for (const char* word : {"PQ", "", "R"})
        all->add(letters.array(word)->getEnum());

    EXPECT_EQ(all->getCount(), 3);
    EXPECT_EQ(wordOf(all), "PQR");
    EXPECT_THROW(all->next(), CEndOfEnumError);
    all->reset();
    EXPECT_EQ(all->next(), letters['P']);
    EXPECT_EQ(wordOf(all), "QR");
}

TEST(MultiEnum, HasNoCountIfOneOfItsEnumerationsHasNone) {
    const P<CConstMultiEnum> all = make<CConstMultiEnum>();
    all->add(make<CValueList>(true)->getNames());
    all->add(Letters().array("PQ")->getConstEnum());
    EXPECT_EQ(all->getCount(), IConstEnum::kUnknownCount);
}

TEST(MultiEnum, IsLockedByItsFirstUse) {
    const P<CMultiEnum> changing = make<CMultiEnum>();
    changing->hasMore();
    EXPECT_TRUE(messageOf<CInvalidObjectStateError>([&] {
                    changing->add(make<CEmptyEnum>());
                }).ends_with("after one of its IEnum methods has been called.."));

    const P<CConstMultiEnum> reading = make<CConstMultiEnum>();
    reading->getCount();
    EXPECT_TRUE(messageOf<CInvalidObjectStateError>([&] {
                    reading->add(make<CEmptyEnum>());
                }).ends_with("after one of its IConstEnum methods has been called.."));
}

class PartitionedBucket : public testing::Test {
protected:
    PartitionedBucket() {
        bucket->add("Video", letters['A']);
        bucket->addAll("VIDEO", letters.array("BC")->getEnum().get());
        bucket->addAll("audio", letters.array("BD")->getEnum().get());
    }

    /// Sorted, since the order of the partitions follows their hashes.
    static std::string sorted(const P<IConstEnum>& elements) {
        std::string word = wordOf(elements);
        std::ranges::sort(word);
        return word;
    }

    Letters letters;
    const P<IPartitionedBucket> bucket = make<CPartitionedBucket>();
    const String all;
};

TEST_F(PartitionedBucket, ANameMeansOnePartitionAndTheNullStringAll) {
    const std::pair<String, std::string> cases[] = {{"video", "ABC"}, {"Audio", "BD"}, {"", ""}, {all, "ABBCD"}};
    for (const auto& [name, word] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(sorted(bucket->getEnum(name)), word);
        EXPECT_EQ(sorted(bucket->getConstEnum(name)), word);
        EXPECT_EQ(bucket->getCount(name), std::ssize(word));
        EXPECT_EQ(bucket->isEmpty(name), word.empty());
        EXPECT_EQ(bucket->contains(name, letters['D']), word.ends_with('D'));
    }
    EXPECT_THROW(bucket->add(all, letters['A']), CInvalidArgError);
}

TEST_F(PartitionedBucket, RemovesElements) {
    EXPECT_FALSE(bucket->remove("audio", letters['A']));
    EXPECT_FALSE(bucket->remove("missing", letters['A']));
    EXPECT_TRUE(bucket->remove(all, letters['B']));
    bucket->removeAll("video", letters.array("AD")->getEnum().get());
    EXPECT_EQ(sorted(bucket->getEnum(all)), "CD");

    bucket->add("video", letters['E']);
    bucket->removeAll(all, bucket->getEnum(all).get());
    EXPECT_TRUE(bucket->isEmpty(all));
}

TEST_F(PartitionedBucket, DropsPartitions) {
    bucket->clearPartition("VIDEO");
    EXPECT_EQ(sorted(bucket->getEnum(all)), "BD");
    bucket->removePartition(all);
    EXPECT_TRUE(bucket->isEmpty(all));
}

} // namespace
} // namespace vimo::test
