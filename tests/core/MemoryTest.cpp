#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/memory/CMemoryBlock.h"
#include "core/memory/CMemoryManager.h"
#include "core/object/Cast.h"
#include "core/win32/Windows.h"
#include "data/streams/CMemoryIOStream.h"
#include "tests/support/MemoryStreams.h"

#include <climits>
#include <gtest/gtest.h>
#include <thread>

namespace vimo::test {
namespace {

/// A host's data stream that keeps its bytes in a memory stream, which it offers as a delegate.
class CDataStream final : public CObject, public IDataOutStream, public IDataInStream {
public:
    explicit CDataStream(const P<IMemoryBlock>& bytes) : m_stream(make<CMemoryIOStream>(bytes)) {}

    bool getCastInfo(const std::type_info&, IBase*&, const DelegateNode*& delegates) const override {
        delegates = &m_delegate;
        return true;
    }

    void writeInt32(std::int32_t value) override { m_stream->write(&value, sizeof(value)); }
    void writeString(const String&) override { ADD_FAILURE(); }

    std::int32_t readInt32() override {
        std::int32_t value = 0;
        m_stream->readExact(&value, sizeof(value));
        return value;
    }

    String readString() override { throw CError(); }

private:
    const P<CMemoryIOStream> m_stream;
    const DelegateNode m_delegate{m_stream.get()};
};

/// What holds for plain and for pooled blocks alike.
class AnyMemoryBlock : public testing::TestWithParam<bool> {
protected:
    P<IMemoryBlock> makeBlock(std::string_view bytes) const {
        P<IMemoryBlock> block = GetParam() ? m_manager->getBlock(0) : make<CMemoryBlock>();
        block->assign(bytes.data(), static_cast<int>(bytes.size()));
        return block;
    }

private:
    const P<IMemoryManager> m_manager = make<CMemoryManager>();
};

INSTANTIATE_TEST_SUITE_P(, AnyMemoryBlock, testing::Bool(),
                         [](const auto& test) { return test.param ? "Pooled" : "Plain"; });

TEST_P(AnyMemoryBlock, EditsItsContent) {
    const P<IMemoryBlock> block = makeBlock("abc");
    block->append("defgh", 5);
    block->append(makeBlock("ij").get());
    block->removeRange(1, 3);
    EXPECT_EQ(bytesOf(block), "aefghij");

    block->reallocate(2);
    EXPECT_EQ(bytesOf(block), "ae");
    block->fill('x');
    EXPECT_EQ(bytesOf(block), "xx");
}

TEST_P(AnyMemoryBlock, TakesItsOwnBytes) {
    // So large that the heap gives the old buffer back to the system, where a read would fault.
    const std::string half = std::string(4 << 20, 'a') + "end";
    const P<IMemoryBlock> block = makeBlock(half);
    block->append(block.get());
    EXPECT_TRUE(bytesOf(block) == half + half);

    block->assign(block->getData() + block->getSize() - 4, 4);
    block->append(block->getData() + 1, 2);
    EXPECT_EQ(bytesOf(block), "aenden");
}

TEST_P(AnyMemoryBlock, RefusesImpossibleSizesAndStaysAsItWas) {
    const P<IMemoryBlock> block = makeBlock("abc");
    EXPECT_THROW(block->setSize(-1), CInvalidArgError);
    EXPECT_THROW(block->assign("", -1), CInvalidArgError);
    EXPECT_THROW(block->append("", -1), CInvalidArgError);
    EXPECT_THROW(block->append("", INT_MAX - 2), CInvalidArgError);
    EXPECT_THROW(block->removeRange(0, -1), CInvalidArgError);
    EXPECT_THROW(block->removeRange(2, 2), CInvalidArgError);
    EXPECT_EQ(bytesOf(block), "abc");
}

TEST_P(AnyMemoryBlock, ComparesSizesFirstAndBytesUnsigned) {
    const struct {
        const char* first;
        const char* second;
        int order;
        bool startsWith;
    } cases[] = {{"aaaaa", "zzz", 2, false}, {"a\x80", "a\x7F", 1, false}, {"aa", "az", -1, false}, {"", "", 0, true},
                 {"abc", "abc", 0, true},    {"abc", "", 3, true},         {"ab", "abc", -1, false}};
    for (const auto& [first, second, order, startsWith] : cases) {
        EXPECT_EQ(makeBlock(first)->compareTo(makeBlock(second).get()), order) << first << ' ' << second;
        EXPECT_EQ(makeBlock(first)->startsWith(makeBlock(second).get()), startsWith) << first << ' ' << second;
    }
}

TEST_P(AnyMemoryBlock, IsSerialisedAsSizeAndBytes) {
    using namespace std::string_literals;
    const P<IMemoryBlock> written = make<CMemoryBlock>();
    const P<IMemoryBlock> source = makeBlock("abc");
    cast<ISerializable>(source)->serialize(make<CDataStream>(written).get());
    EXPECT_EQ(bytesOf(written), "\3\0\0\0abc"s);

    const P<IMemoryBlock> block = makeBlock("something else");
    const auto deserialize = [&](const std::string& bytes) {
        return cast<ISerializable>(block)->deserialize(make<CDataStream>(blockOf(bytes)).get());
    };
    EXPECT_TRUE(deserialize("\3\0\0\0abcd"s));
    EXPECT_THROW(deserialize("\xFF\xFF\xFF\xFF"), CInvalidArgError);
    EXPECT_EQ(bytesOf(block), "abc");
    EXPECT_THROW(deserialize("\3\0\0\0ab"s), CEndOfStreamError);
}

TEST(MemoryBlock, GrowsToExactlyWhatIsAskedFor) {
    EXPECT_EQ(make<CMemoryBlock>(0)->getData(), nullptr);
    EXPECT_THROW((void)make<CMemoryBlock>(-1), CInvalidArgError);

    const P<IMemoryBlock> block = make<CMemoryBlock>(4, "abcd");
    block->reserve(16);
    const std::uint8_t* const buffer = block->getData();
    block->reserve(8);
    block->setSize(10);
    EXPECT_EQ(block->getData(), buffer);

    block->setSize(20);
    EXPECT_EQ(block->getCapacity(), 20);
    EXPECT_TRUE(bytesOf(block).starts_with("abcd"));
}

TEST(MemoryManager, ServesEachSizeFromItsClass) {
    const P<IMemoryManager> manager = make<CMemoryManager>(10);
    const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 4}, {511, 512}, {512, 1024}, {1023, 1024}, {1025, 1025}};
    for (const auto& [size, capacity] : cases) {
        const P<IMemoryBlock> block = manager->getBlock(size);
        EXPECT_EQ(block->getSize(), size);
        EXPECT_EQ(block->getCapacity(), capacity) << size;
    }
    EXPECT_THROW(manager->getBlock(-1), CInvalidArgError);
}

TEST(MemoryManager, ReusesTheBlockThatCameBackLast) {
    const P<IMemoryManager> manager = make<CMemoryManager>();
    P<IMemoryBlock> first = manager->getBlock(1000);
    P<IMemoryBlock> second = manager->getBlock(600);
    const IMemoryBlock* const last = second.get();
    first.reset();
    second.reset();
    EXPECT_EQ(manager->getCachedBytes(), 1024u);

    P<IMemoryBlock> reused = manager->getBlock(700);
    EXPECT_EQ(reused.get(), last);
    EXPECT_EQ(reused->getSize(), 700);
    EXPECT_EQ(manager->getCachedBytes(), 512u);

    reused.reset();
    EXPECT_EQ(manager->getCachedBytes(), 1024u);
    manager->purge();
    EXPECT_EQ(manager->getCachedBytes(), 0u);
}

TEST(MemoryManager, AGrowingBlockReturnsItsOldBuffer) {
    const P<IMemoryManager> manager = make<CMemoryManager>(10);
    P<IMemoryBlock> block = manager->getBlock(4);
    block->fill('a');
    block->reserve(100);
    EXPECT_EQ(manager->getCachedBytes(), 4u);
    EXPECT_EQ(manager->getBlock(4)->getCapacity(), 8);

    EXPECT_THROW(block->setSize(1024), CCastError);
    EXPECT_EQ(block->getCapacity(), 128);
    EXPECT_EQ(bytesOf(block), "aaaa");

    block.reset();
    EXPECT_EQ(manager->getCachedBytes(), 4u + 64u);
}

TEST(MemoryManager, LivesUntilItsLastBlockHasComeBack) {
    P<CMemoryManager> manager = make<CMemoryManager>();
    P<IMemoryBlock> first = manager->getBlock(1);
    P<IMemoryBlock> last = manager->getBlock(4 << 20);
    const CMemoryManager* const unowned = manager.get();
    manager.reset();
    first.reset();
    EXPECT_EQ(unowned->getReferenceCount(), 1);

    // The manager's end frees the waiting blocks, this one among them.
    const void* const buffer = last->getData();
    last.reset();
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(buffer, &region, sizeof(region));
    EXPECT_EQ(region.State, DWORD{MEM_FREE});
}

TEST(MemoryManager, NeverGivesOneBlockToTwoThreads) {
    const P<IMemoryManager> manager = make<CMemoryManager>();
    const auto churn = [&](char mark) {
        for (int round = 0; round < 5000; ++round) {
            const P<IMemoryBlock> block = manager->getBlock(40);
            block->fill(mark);
            block->reserve(100);
            ASSERT_EQ(bytesOf(block), std::string(40, mark));
        }
    };
    std::thread other(churn, 'a');
    churn('b');
    other.join();
    manager->purge();
    EXPECT_EQ(manager->getCachedBytes(), 0u);
}

} // namespace
} // namespace vimo::test
