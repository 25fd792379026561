/*
 * Checks how a stream manager passes a request on to its registered factories and what it answers
 * when none of them serves the URI. The first test runs the global manager through nine pairs of
 * opening methods, the second builds a manager of its own and changes its list step by step.
 */
#include "data/streams/CStreamManager.h"

#include "core/errors/URIErrors.h"
#include "data/streams/CDiskStreamFactory.h"
#include "data/uri/CURI.h"
#include "tests/support/RedirectingStreamFactory.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

TEST(StreamManager, OpensEveryKindOrSaysThatNobodyServesTheURI) {
    const ScratchFolder scratch;
    scratch.write(L"file", "abc");
    IStreamFactory& manager = *getGlobalObject<IStreamManager>();
    const CURI foreign("shellid:/1f50");

    // Takes one pair of member pointers, plus the open mode and flag that the writing kinds need.
    // A failed try gives null where the plain call throws.
    const auto check = [&](auto tryOpen, auto open, auto... modes) {
        // The stream is a temporary and closes with the statement. With ShareMode::None a
        // surviving one would block the next open. OpenExisting keeps the three bytes for the
        // following checks.
        EXPECT_EQ((manager.*open)(scratch.uri(L"file").get(), ShareMode::None, modes...)->getSize(), 3);
        EXPECT_FALSE((manager.*tryOpen)(&foreign, ShareMode::None, modes...));
        EXPECT_THROW((manager.*open)(&foreign, ShareMode::None, modes...), CFileNotFoundError);
    };
    using F = IStreamFactory;
    check(&F::tryOpenInStream, &F::openInStream);
    check(&F::tryOpenResetableInStream, &F::openResetableInStream);
    check(&F::tryOpenSeekableInStream, &F::openSeekableInStream);
    check(&F::tryOpenOutStream, &F::openOutStream, OpenMode::OpenExisting, false);
    check(&F::tryOpenResetableOutStream, &F::openResetableOutStream, OpenMode::OpenExisting, false);
    check(&F::tryOpenSeekableOutStream, &F::openSeekableOutStream, OpenMode::OpenExisting, false);
    check(&F::tryOpenIOStream, &F::openIOStream, OpenMode::OpenExisting, false);
    check(&F::tryOpenResetableIOStream, &F::openResetableIOStream, OpenMode::OpenExisting, false);
    check(&F::tryOpenSeekableIOStream, &F::openSeekableIOStream, OpenMode::OpenExisting, false);
}

TEST(StreamManager, AsksItsFactoriesInOrder) {
    const ScratchFolder scratch;
    scratch.write({{L"one/file", "1"}, {L"two/file", "22"}});
    const auto one = make<RedirectingStreamFactory>("test", scratch.uri(L"one/"));
    const auto two = make<RedirectingStreamFactory>("test", scratch.uri(L"two/"));
    const CURI uri("test:/file");
    CStreamManager manager;
    EXPECT_FALSE(manager.tryOpenInStream(&uri, ShareMode::Read));

    // The disk factory is asked first, but the "test" scheme is not its own, so the request must
    // travel on.
    manager.addStreamFactory(make<win32::CDiskStreamFactory>().get());
    for (IStreamFactory* factory : {one.get(), two.get(), one.get()})
        manager.addStreamFactory(factory);
    EXPECT_EQ(manager.openInStream(&uri, ShareMode::Read)->getSize(), 1);
    // Takes out just the first of the two entries, leaving two ahead of the second one.
    manager.removeStreamFactory(one.get());
    EXPECT_EQ(manager.openInStream(&uri, ShareMode::Read)->getSize(), 2);
    manager.removeStreamFactory(two.get());
    // Removing a factory that is no longer listed changes nothing.
    manager.removeStreamFactory(two.get());
    EXPECT_EQ(manager.openInStream(&uri, ShareMode::Read)->getSize(), 1);
}

} // namespace
} // namespace vimo::test
