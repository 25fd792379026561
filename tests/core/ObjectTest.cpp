#include "core/errors/ObjectErrors.h"
#include "core/object/Atomic.h"
#include "core/object/CObject.h"
#include "core/object/Cast.h"
#include "core/object/PFrail.h"
#include "tests/core/CProbe.h"
#include "tests/support/StartLine.h"
#include "tests/support/TestText.h"

#include <cstdint>
#include <thread>
#include <vector>

namespace vimo::test {
namespace {

class IColour : public virtual IBase {};
class CColour final : public CObject, public IColour {};

/// Takes part in an aggregate, as objects of the host may.
class CPart final : public CObject {
public:
    bool getCastInfo(const std::type_info&, IBase*& outerOut, const DelegateNode*& delegatesOut) const override {
        outerOut = outer;
        delegatesOut = delegates;
        return !refuses;
    }

    IBase* outer = nullptr;
    const DelegateNode* delegates = nullptr;
    bool refuses = false;
};

// A temporary pointer may hold the object's last reference, which goes at the end of the statement: a cast of it would
// dangle, so it must not compile, whether the function returns it as a `P` or as a `const P`. A named pointer casts.
template <class T>
concept CastsATemporary = requires(P<T> (*returns)()) {
    cast<IColour>(returns());
}
|| requires(P<T> (*returns)()) {
    tryCast<IColour>(returns());
}
|| requires(const P<T> (*returnsConst)()) {
    cast<IColour>(returnsConst());
}
|| requires(const P<T> (*returnsConst)()) {
    tryCast<IColour>(returnsConst());
};
template <class T>
concept CastsANamedPointer = requires(P<T> named, const P<T> fixed) {
    cast<IColour>(named);
    tryCast<IColour>(fixed);
};
static_assert(!CastsATemporary<CColour> && CastsANamedPointer<CColour>);

TEST(Object, DiesOnceWithItsLastReference) {
    int deaths = 0;
    P<CProbe> probe = make<CProbe>([&] { ++deaths; });
    P<IBase> copy = probe;
    EXPECT_EQ(probe->getReferenceCount(), 2);

    P<IBase> moved = std::move(copy);
    moved = moved.get();
    EXPECT_EQ(probe->getReferenceCount(), 2);

    probe.reset();
    EXPECT_EQ(deaths, 0);
    moved = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(Object, SurvivesAReferenceTakenByItsDestructor) {
    int deaths = 0;
    CProbe* self = nullptr;
    P<CProbe> probe = make<CProbe>([&] {
        ++deaths;
        EXPECT_EQ(P<CProbe>(self)->getReferenceCount(), -999'999);
    });
    self = probe.get();
    probe.reset();
    EXPECT_EQ(deaths, 1);
}

TEST(Object, CountsReferencesFromManyThreads) {
    const P<CProbe> probe = make<CProbe>();
    {
        std::vector<std::jthread> threads;
        threads.reserve(4);
        for (int thread = 0; thread < 4; ++thread)
            threads.emplace_back([&] { const std::vector<P<IBase>> references(100'000, probe); });
    }
    EXPECT_EQ(probe->getReferenceCount(), 1);
}

// Called through pointers that the compiler cannot see through, so that it cannot fold the steps of a loop into one.
void (*volatile const increment)(std::int32_t&) = &atomicIncrement;
std::int32_t (*volatile const add)(std::int32_t&, std::int32_t) = &atomicAdd;
void (*volatile const subtract)(std::int32_t&, std::int32_t) = &atomicSubtract;

TEST(Atomic, ChangesAPlainCounterFromManyThreadsWithoutLosingAStep) {
    std::int32_t counter = 0;
    {
        StartLine start(4);
        std::vector<std::jthread> threads;
        threads.reserve(4);
        for (int thread = 0; thread < 4; ++thread) {
            threads.emplace_back([&] {
                start.arriveAndWait();
                for (int step = 0; step < 100'000; ++step) {
                    increment(counter);
                    add(counter, 5);
                    subtract(counter, 2);
                }
            });
        }
    }
    EXPECT_EQ(counter, 4 * 100'000 * 4);

    counter = 2;
    EXPECT_EQ(atomicAdd(counter, -7), 2);
    EXPECT_EQ(counter, -5);
    counter = 2;
    const bool notZero[] = {atomicDecrement(counter), atomicDecrement(counter), atomicDecrement(counter)};
    EXPECT_TRUE(notZero[0]);
    EXPECT_FALSE(notZero[1]);
    EXPECT_TRUE(notZero[2]);
}

TEST(Object, CopyHasACountOfItsOwn) {
    const P<CColour> colour = make<CColour>();
    const P<IBase> second = colour;
    CColour copy = *colour;
    EXPECT_EQ(copy.getReferenceCount(), 1);

    *colour = copy;
    EXPECT_EQ(colour->getReferenceCount(), 2);
}

TEST(Object, IsDescribedByItsClass) {
    const P<IBase> probe = make<CProbe>();
    EXPECT_EQ(utf8(probe->getDescription()), "vimo::test::CProbe object");
}

TEST(FrailPointer, HoldsAReferenceOnlyWhenAsked) {
    const P<CProbe> probe = make<CProbe>();
    for (const bool owns : {false, true}) {
        {
            const PFrail<IBase> entry(probe.get(), owns);
            PFrail<IBase> copy;
            copy = entry;
            EXPECT_EQ(probe->getReferenceCount(), owns ? 3 : 1);
        }
        EXPECT_EQ(probe->getReferenceCount(), 1);
    }
}

TEST(Cast, AnswersNullOrThrowsForAMissingInterface) {
    const P<IBase> probe = make<CProbe>();
    EXPECT_EQ(tryCast<IColour>(probe), nullptr);
    const P<IBase> none;
    EXPECT_EQ(cast<IColour>(none), nullptr);
    EXPECT_EQ(messageOf<CCastError>([&] { cast<CException>(probe); }),
              "Error casting a 'vimo::test::CProbe' object to 'vimo::CException'.");
}

TEST(Cast, FollowsOuterObjectsAndDelegates) {
    CColour colour;
    CPart outer;
    CPart inner;
    const DelegateNode second{&colour};
    const DelegateNode first{&inner, &second};
    outer.delegates = &first;
    inner.outer = &outer;

    EXPECT_EQ(tryCast<IColour>(&inner), &colour);
    EXPECT_EQ(tryCast<IColour>(&inner, false), nullptr);
    EXPECT_EQ(tryCast<CPart>(&inner), &outer);

    outer.refuses = true;
    EXPECT_EQ(tryCast<CPart>(&outer), nullptr);
}

} // namespace
} // namespace vimo::test
