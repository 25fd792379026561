#include "core/errors/URIErrors.h"
#include "filesystem/CFileInformation.h"
#include "system/ISystem.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/ShellFixture.h"

#include <gmock/gmock.h>

namespace vimo::test {
namespace {

using testing::Each;
using win32::CFileInformation;

std::vector<std::string> textsOf(const IFileInformation& file) {
    return {utf8(file.getCompanyName()),      utf8(file.getLegalCopyright()), utf8(file.getLegalTrademarks()),
            utf8(file.getOriginalFilename()), utf8(file.getProductName()),    utf8(file.getProductVersion()),
            utf8(file.getFileDescription()),  utf8(file.getInternalName())};
}

P<IURI> testProgram() {
    return getGlobalObject<ISystem>()->getExecutableURI();
}

TEST(FileInformation, ReadsTheVersionAndTheFirstTranslation) {
    const CFileInformation file(testProgram().get());
    EXPECT_TRUE(file.hasFileVersion());
    EXPECT_EQ(textOf(file.getFileVersion()), "10.2.40000.65535");
    EXPECT_THAT(textsOf(file), testing::ElementsAre("Müller & Söhne", "Urheber", "", "prüfung.exe", "Produkt", "9 beta",
                                                    "Beschreibung", "intern"));
}

TEST(FileInformation, DoesWithoutRecordsThatAreCutShort) {
    for (const std::wstring_view broken : {LR"(\)", LR"(\VarFileInfo\Translation)"}) {
        const ImportPatch<VerQueryValueW> cut([&](LPCVOID block, LPCWSTR query, LPVOID* value, PUINT size) {
            const BOOL found = ImportPatch<VerQueryValueW>::real(block, query, value, size);
            if (query == broken)
                *size = 2;
            return found;
        });
        const CFileInformation file(testProgram().get());
        EXPECT_EQ(file.hasFileVersion(), broken != LR"(\)");
        EXPECT_THAT(textsOf(file), Each(""));
    }
}

TEST(FileInformation, HasSizeAndTimesOfAnyFile) {
    const ScratchFolder scratch;
    const std::wstring name = ScratchFolder::longFolderName() + L"é #%41.txt";
    EXPECT_THROW(CFileInformation(scratch.uri(name).get()), CFileNotFoundError);

    scratch.write(name, "12345");
    const CFileInformation file(scratch.uri(name).get());
    EXPECT_FALSE(file.hasFileVersion());
    EXPECT_FALSE(file.getFileVersion());
    EXPECT_THAT(textsOf(file), Each(""));
    EXPECT_EQ(file.getFileSize(), 5);
    EXPECT_GT(file.getFileTimes()->getLastWriteTimeValue(), 0);
}

} // namespace
} // namespace vimo::test
