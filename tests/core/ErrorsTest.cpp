/*
 * Checks the texts that exceptions build from their templates, from a URI or object and from
 * translations, and how Win32 error codes become exceptions. Most expectations compare whole
 * messages as UTF-8, so a change of wording in an error class shows up here. The tests also fix
 * what an exception keeps: a clone of its URI, its text for `what()`, and its title and message
 * when it is cloned.
 */
#include "core/errors/IStringLocalizer.h"
#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/Windows.h"
#include "data/uri/CURI.h"
#include "tests/core/CProbe.h"
#include "tests/support/TestText.h"

#include <gmock/gmock.h>

#include <thread>

namespace vimo::test {
namespace {

using win32::getWin32ErrorDescription;
using win32::throwWin32Error;

// The bar keeps title and message apart, so one comparison covers both and two empty texts still
// show as "|".
std::string textsOf(const CException& error) {
    return utf8(error.getTitle()) + "|" + utf8(error.getMessage());
}

TEST(Errors, CarryTheirTitleAndMessage) {
    // The escaped space tells the two spellings apart: `%URI%` keeps "%20", whereas a message that
    // shows a path has a real space and backslashes.
    const CURI file(L"file:///C:/a%20b/\u4E2D.txt");
    const CURI other("other:x");
    // The escape stands for a null character, which no Windows path can hold, so the message has
    // to fall back to the URI.
    const CURI withoutUsablePath("file:///C:/a%00b");
    const CProbe object;
    // The errors are temporaries, but each pair owns its string. The cases cover an error with a
    // URI, one without, and one whose own message follows the standard sentence, as "Sorry." does.
    const std::pair<std::string, const char*> cases[] = {
        {textsOf(CError()), "Error|Unspecified error"},
        {textsOf(CError("", "")), "|"},
        {textsOf(CURIError("Cannot read %URI%")), "Error|Cannot read <uri unknown>"},
        {textsOf(CFileError("%URI%!", &file)), "FileError|file:///C:/a%20b/\u4E2D.txt!"},
        {textsOf(CFileNotFoundError()), "FileNotFoundError|The file was not found."},
        {textsOf(CFileNotFoundError(&file)), "FileNotFoundError|The file 'C:\\a b\\\u4E2D.txt' was not found."},
        {textsOf(CFileNotFoundError("Sorry.", &other)), "FileNotFoundError|The file 'other:x' was not found. Sorry."},
        {textsOf(CFileNotFoundError(&withoutUsablePath)),
         "FileNotFoundError|The file 'file:///C:/a%00b' was not found."},
        {textsOf(CFileAccessDeniedError(&other)), "FileAccessDeniedError|The access of the file 'other:x' was denied."},
        {textsOf(CURITypeNotSupportedError(&other)), "Error|This type of URI ('other:x') is not supported."},
        {textsOf(CURITypeNotSupportedError()), "Error|This type URI is not supported."},
        {textsOf(CURIFormatError(&other)), "Error|The URI ('other:x') has an invalid format."},
        {textsOf(CEndOfStreamError(&other)), "Error|Unexpected end of data stream (uri: 'other:x')."},
        {textsOf(CObjectError(nullptr, &typeid(CProbe), "<%OBJECTDESC%>")),
         "Object error|<object class: vimo::test::CProbe>"},
        {textsOf(CInvalidArgError({})), "Object error|An invalid argument was passed to method 'unspecified method' "
                                        "of 'unknown object': unspecified argument"},
        {textsOf(CMethodNotImplementedError()),
         "Object error|Method not implemented (unknown object): unspecified method."},
        {textsOf(CEndOfEnumError(&object)), "Object error|The object is in an invalid state (object: "
                                            "vimo::test::CProbe object): end of enumeration already reached."},
        {textsOf(CInvalidVolumeIDError("x")), "Invalid Volume ID Error|Invalid volume id: x"},
        {textsOf(CReadOnlyError("x")), "Error|The object (x) is read-only and cannot be changed."},
        {textsOf(COutOfmemoryException()), "OutOfMemory|Unspecified error"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(Errors, FillThePlaceholdersOfATranslation) {
    const CURI file(L"file:///C:/\u4E2D");
    const P<IStringLocalizer>& localizer = getGlobalObject<IStringLocalizer>();
    // The translation must be in place before the error is made below. Its placeholder is filled
    // with the path, not with the URI.
    localizer->setText("vimo.CFileNotFoundError.Desc", makeLatin1String("%FILE% fehlt."));
    EXPECT_EQ(utf8(CFileNotFoundError(&file).getMessage()), "C:\\\u4E2D fehlt.");
    // The localizer is a global object, so a translation left in it would reach the tests that
    // expect the built-in text.
    localizer->clear();
}

TEST(Errors, KeepACloneOfTheURIOnlyWithAMessage) {
    const CURI uri("other:x");
    // The error is a temporary and gone after this statement; `kept` holds a reference of its own
    // to the clone.
    const P<IURI> kept = CURIError("failed", &uri).getURI();
    EXPECT_NE(kept.get(), &uri);
    EXPECT_TRUE(kept->equals(&uri));
    // With an empty message there is no text that could need the URI, and none is kept.
    EXPECT_FALSE(CURIError({}, &uri).getURI());
}

TEST(Errors, CloneIsAPlainException) {
    const P<CException> clone = CFileNotFoundError().clone();
    // Title and message survive cloning, but the derived class does not, so a handler for
    // `CFileNotFoundError` would not catch a clone that is thrown.
    EXPECT_EQ(typeid(*clone), typeid(CException));
    EXPECT_EQ(textsOf(*clone), textsOf(CFileNotFoundError()));
}

TEST(Errors, WhatKeepsItsTextPerThread) {
    const CError mine(L"mine");
    const char* text = mine.what();
    // The thread is joined before `text` is read again. A buffer shared by all threads would by
    // then hold the other, longer text.
    std::jthread([] {
        EXPECT_STREQ(CError(L"a longer text of another thread").what(), "a longer text of another thread");
    }).join();
    EXPECT_STREQ(text, "mine");
    // `text` is not read after this call, since a new text on the same thread may take the place
    // of the old one.
    EXPECT_STREQ(CError(L"the next, longer one").what(), "the next, longer one");
}

TEST(Win32Errors, DescriptionIsOneUnexpandedLine) {
    EXPECT_THAT(utf8(getWin32ErrorDescription(ERROR_ACCESS_DENIED)), testing::EndsWith("denied."));
    // The system's text has a place for a file name. No argument is there to fill it, so the
    // marker has to come through as it is.
    EXPECT_THAT(utf8(getWin32ErrorDescription(ERROR_BAD_EXE_FORMAT)), testing::HasSubstr("%1"));
    // Windows has no text for this code, and the description is then empty rather than an error.
    EXPECT_EQ(getWin32ErrorDescription(0x2FFF'FFFF), String::empty());
}

TEST(Win32Errors, BecomeTheErrorThatFitsTheirCode) {
    const CURI uri("file:///C:/x");
    // The expected texts come from the system too, so the test does not depend on its exact
    // wording.
    const std::string denied = utf8(getWin32ErrorDescription(ERROR_ACCESS_DENIED));
    const std::string noFile = utf8(getWin32ErrorDescription(ERROR_FILE_NOT_FOUND));

    EXPECT_EQ(messageOf<CError>([] { throwWin32Error(ERROR_ACCESS_DENIED); }), denied);
    EXPECT_EQ(messageOf<CError>([] { throwWin32Error(ERROR_ACCESS_DENIED, "(%ERRORDESC%)"); }), "(" + denied + ")");
    // A missing folder becomes the same class as a missing file, and an empty message leaves that
    // class its standard sentence.
    EXPECT_EQ(messageOf<CFileNotFoundError>([] { throwWin32Error(ERROR_PATH_NOT_FOUND, ""); }),
              "The file was not found.");
    // Without a URI the given message stands alone; with one, as in the next case, it follows the
    // sentence that names the file.
    EXPECT_EQ(messageOf<CFileNotFoundError>([] { throwWin32Error(ERROR_FILE_NOT_FOUND, "(%ERRORDESC%)"); }),
              "(" + noFile + ")");
    EXPECT_EQ(messageOf<CFileNotFoundError>([&] { throwWin32Error(ERROR_FILE_NOT_FOUND, "(%ERRORDESC%)", &uri); }),
              "The file 'C:\\x' was not found. (" + noFile + ")");
}

} // namespace
} // namespace vimo::test
