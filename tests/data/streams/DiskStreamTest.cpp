#include "data/streams/IStreamManager.h"

#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/object/Cast.h"
#include "core/threading/ISignal.h"
#include "data/uri/CURI.h"
#include "strings/WideText.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestText.h"

#include <vector>

namespace vimo::test {
namespace {

std::string readText(IInStream& stream, int count) {
    std::string text(count, '\0');
    text.resize(stream.read(text.data(), count));
    return text;
}

class DiskStream : public testing::Test {
protected:
    DiskStream() { scratch.write(L"file", "0123456789"); }

    P<ISeekableInStream> openIn(int sharing = ShareMode::Read) {
        return manager.openSeekableInStream(file.get(), sharing);
    }
    P<ISeekableOutStream> openOut(int mode, int sharing = ShareMode::None) {
        return manager.openSeekableOutStream(file.get(), sharing, mode, false);
    }

    const ScratchFolder scratch{ScratchFolder::Current::Yes};
    const P<IURI> file = scratch.uri(L"file");
    IStreamManager& manager = *getGlobalObject<IStreamManager>();
};

TEST_F(DiskStream, WritesAndReadsFilesOfAnyName) {
    const std::wstring name = ScratchFolder::longFolderName() + L"日本 #1 %20.264";
    scratch.createFolder(ScratchFolder::longFolderName());
    const P<IOutStream> out = openOutStream(scratch.uri(name).get(), ShareMode::None, OpenMode::CreateAlways, false);
    out->write("abc", 3);
    EXPECT_EQ(out->writeSome("de", 2), 2);
    out->flush();
    out->close();
    EXPECT_EQ(scratch.read(name), "abcde");

    const P<IInStream> in = openInStream(scratch.uri(name).get(), ShareMode::None);
    EXPECT_EQ(readText(*in, 100), "abcde");
    EXPECT_TRUE(in->getURI()->equals(*scratch.uri(name)));
    EXPECT_EQ(readText(*openInStream(make<CURI>("file").get(), ShareMode::None), 2), "01");

    EXPECT_FALSE(tryCast<IOutStream>(in) || tryCast<IInStream>(out));
    EXPECT_TRUE(tryCast<ISeekableStream>(in) && tryCast<ISeekableStream>(out));
}

TEST_F(DiskStream, OpenModesKeepTruncateOrCreate) {
    openOut(OpenMode::OpenExisting)->write("a", 1);
    EXPECT_EQ(openOut(OpenMode::OpenAlways)->getSize(), 10);
    for (const int sharing : {3, -1})
        EXPECT_THROW(openOut(OpenMode::CreateAlways, sharing), CInvalidArgError) << sharing;
    for (const int mode : {0, 4})
        EXPECT_THROW(openOut(mode), CInvalidArgError) << mode;
    EXPECT_EQ(scratch.read(L"file"), "a123456789");
    EXPECT_EQ(openOut(OpenMode::CreateAlways)->getSize(), 0);

    manager.openIOStream(file.get(), ShareMode::None, OpenMode::OpenExisting, true);
    EXPECT_FALSE(scratch.exists(L"file"));
    EXPECT_THROW(openOut(OpenMode::OpenExisting), CFileNotFoundError);
    openOut(OpenMode::OpenAlways);
    EXPECT_TRUE(scratch.exists(L"file"));
}

// The codes are plain numbers, as a caller that knows only them passes them: share mode 0 shares nothing, 1 reading,
// 2 reading and writing; open mode 2 truncates and 3 keeps. A reader gets in beside a writer only where the writer
// shares reading and the reader shares writing.
TEST_F(DiskStream, TakesTheCodesAsNumbers) {
    EXPECT_EQ(openOutStream(file.get(), 0, 3, false)->getSize(), 10);
    EXPECT_EQ(openOutStream(file.get(), 0, 2, false)->getSize(), 0);

    const struct {
        int writerSharing, readerSharing;
        bool opens;
    } cases[] = {{0, 2, false}, {1, 1, false}, {1, 2, true}, {2, 0, false}, {2, 1, false}, {2, 2, true}};
    const std::string refused = utf8(win32::getWin32ErrorDescription(ERROR_SHARING_VIOLATION));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.writerSharing << " " << c.readerSharing);
        const P<IOutStream> out = openOutStream(file.get(), c.writerSharing, 3, false);
        const auto openReader = [&] { openInStream(file.get(), c.readerSharing); };
        if (c.opens) {
            EXPECT_NO_THROW(openReader());
        } else {
            EXPECT_EQ(messageOf<CError>(openReader), refused);
        }
    }
}

TEST_F(DiskStream, ShareModesKeepOthersOut) {
    P<IInStream> first = openIn(ShareMode::None);
    EXPECT_EQ(messageOf<CError>([&] { openIn(); }), utf8(win32::getWin32ErrorDescription(ERROR_SHARING_VIOLATION)));
    first->close();

    first = openIn(ShareMode::Read);
    EXPECT_NO_THROW(openIn());
    EXPECT_THROW(openOut(OpenMode::OpenExisting, ShareMode::ReadWrite), CError);

    first = openIn(ShareMode::ReadWrite);
    EXPECT_NO_THROW(openOut(OpenMode::OpenExisting, ShareMode::ReadWrite));
    EXPECT_TRUE(DeleteFileW(L"file"));
}

TEST_F(DiskStream, TellsWhyItCannotOpen) {
    EXPECT_EQ(messageOf<CFileNotFoundError>([&] { manager.tryOpenInStream(scratch.uri(L"a/b").get(), {}); }),
              "The file '" + utf8(fromWide(scratch.path(L"a/b"))) + "' was not found.");
    EXPECT_THROW(openInStream(make<CURI>("file://host").get(), {}), CFileNotFoundError);
    EXPECT_THROW(openInStream(scratch.uri().get(), {}), CFileAccessDeniedError);
}

TEST_F(DiskStream, SkipsAndMeetsTheEnd) {
    const P<ISeekableInStream> in = openIn();
    EXPECT_EQ(in->skip(3), 3);
    EXPECT_FALSE(in->isEndOfStream());
    EXPECT_EQ(in->skipSome(100), 7);
    EXPECT_TRUE(in->isEndOfStream());

    in->skipExact(90);
    EXPECT_EQ(in->skip(1), 0);
    EXPECT_EQ(in->getPosition(), 100);
    EXPECT_EQ(readText(*in, 1), "");

    char buffer[20];
    in->seekFromBegin(0);
    EXPECT_THROW(in->read(buffer, -1), CInvalidArgError);
    EXPECT_EQ(messageOf<CEndOfStreamError>([&] { in->readExact(buffer, 20); }), "Unexpected end of data stream.");
    EXPECT_EQ(in->getPosition(), 10);
}

TEST_F(DiskStream, SeeksAndReturnsToMarkers) {
    const auto stream = manager.openSeekableIOStream(file.get(), ShareMode::None, OpenMode::OpenExisting, false);
    stream->seekFromEnd(-3);
    const P<IStreamMarker> marker = stream->createMarker();
    stream->seekFromCurrent(-1);
    stream->write("ab", 2);
    stream->seekFromBegin(0x1'FFFF'FFFF);
    EXPECT_EQ(stream->getPosition(), 0x1'FFFF'FFFF);
    stream->resetToMarker(marker.get());
    EXPECT_EQ(readText(*stream, 10), "b89");

    struct ForeignMarker : CObject, IStreamMarker {
        void placeholder() override {}
    };
    EXPECT_THROW(stream->resetToMarker(make<ForeignMarker>().get()), CCastError);
    EXPECT_THROW(stream->resetToMarker(nullptr), CCastError);
    EXPECT_THROW(stream->seekFromBegin(-1), CError);
}

TEST_F(DiskStream, RefusesWorkOnceClosed) {
    const auto stream = manager.openSeekableIOStream(file.get(), ShareMode::None, OpenMode::OpenExisting, false);
    EXPECT_FALSE(stream->isClosed());
    stream->close();
    stream->close();
    EXPECT_TRUE(stream->isClosed());
    EXPECT_THROW(stream->getSize(), CStreamClosedError);
    EXPECT_THROW(stream->createMarker(), CStreamClosedError);
    EXPECT_THROW(readText(*stream, 1), CStreamClosedError);
    EXPECT_THROW(stream->write("a", 1), CStreamClosedError);
}

TEST_F(DiskStream, AShortWriteMeansTheDiskIsFull) {
    const P<IOutStream> out = openOut(OpenMode::CreateAlways);
    const auto writeHalf = [&] {
        const ImportPatch<WriteFile> half([](HANDLE handle, LPCVOID data, DWORD size, DWORD* done, OVERLAPPED* at) {
            return ImportPatch<WriteFile>::real(handle, data, size / 2, done, at);
        });
        out->writeSome("abcd", 4);
    };
    EXPECT_EQ(messageOf<CError>(writeHalf), utf8(win32::getWin32ErrorDescription(ERROR_DISK_FULL)));
}

TEST_F(DiskStream, CopiesTheRestUnlessCancelled) {
    const P<IOutStream> out = openOutStream(scratch.uri(L"copy").get(), ShareMode::Read, OpenMode::CreateAlways, false);
    const P<ISeekableInStream> in = openIn();
    const P<ISignal> cancel = getGlobalObject<ISignalFactory>()->createSignal();
    in->skip(2);
    in->copyTo(out.get(), nullptr, 3, cancel.get());

    char buffer[4];
    in->seekFromBegin(5);
    out->copyFrom(in.get(), buffer, sizeof buffer, nullptr);

    in->seekFromBegin(0);
    EXPECT_THROW(in->copyTo(out.get(), nullptr, 0, nullptr), CInvalidArgError);
    cancel->set();
    out->copyFrom(in.get(), nullptr, 3, cancel.get());
    EXPECT_EQ(scratch.read(L"copy"), "2345678956789");
}

} // namespace
} // namespace vimo::test
