/*
 * Drives the icon factory through URIs of several schemes and judges each result by its size, its
 * handle or its absence. A patched DestroyIcon notes each handle in a list before it really
 * destroys it, so the tests can tell which object owns a handle and when it lets go. Other patches
 * replace a Windows function within one scope, to refuse an image list, record the arguments of a
 * call or forbid an allocation.
 */
#include "core/errors/URIErrors.h"
#include "core/object/Cast.h"
#include "core/win32/CLibrary.h"
#include "core/win32/GraphicsHandles.h"
#include "data/uri/CURI.h"
#include "filesystem/icons/CIcon.h"
#include "filesystem/icons/CIconFactory.h"
#include "filesystem/icons/IconURIs.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/ShellFixture.h"

#include <shellapi.h>

#include <algorithm>
#include <numeric>

namespace vimo::test {
namespace {

using namespace win32;

constexpr SIconSize kSmall{16, 16};
constexpr SIconSize kLarge{32, 32};

// The 32 x 32 bits make 128 zero bytes, which serve as both masks. The caller owns the handle.
HICON createMonochromeIcon() {
    const BYTE bits[32 * 32 / 8] = {};
    return CreateIcon(nullptr, 32, 32, 1, 1, bits, bits);
}

HICON handleOf(const P<IIcon>& icon) {
    return cast<IWin32Icon>(icon)->getHandle();
}

/// The bytes of a file with one icon of 16 x 16 pixels.
std::string makeIconFile() {
    // 40 bytes of header, 1024 of colour and 64 of mask, whose rows of 16 bits are padded to 4
    // bytes: 1128 in all.
    constexpr DWORD kImageSize = sizeof(BITMAPINFOHEADER) + 16 * 16 * 4 + 16 * 4;
    // Eleven little-endian words give 22 bytes, which is also the offset of the image. The word 16
    // << 8 | 16 holds width and height in one byte each.
    const WORD directory[] = {0, 1, 1, 16 << 8 | 16, 0, 1, 32, kImageSize, 0, 22, 0};
    // The height of a bitmap inside an icon counts the rows of colour and mask together, hence
    // twice 16.
    const BITMAPINFOHEADER header{sizeof(header), 16, 2 * 16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::string bytes(reinterpret_cast<const char*>(directory), sizeof(directory));
    bytes.append(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.resize(sizeof(directory) + kImageSize, '\x7f');
    return bytes;
}

class IconFactory : public ShellFixture {
protected:
    P<IIcon> load(const P<IURI>& uri, int size = 32) const { return factory->tryLoadIcon(uri.get(), size, size); }
    P<IIcon> load(const std::string& uri, int size = 32) const { return load(make<CURI>(fromUTF8(uri)), size); }

    const P<IIconFactory> factory = getGlobalObject<IIconFactory>();
    const std::string shellModule = std::to_string(reinterpret_cast<std::uintptr_t>(GetModuleHandleW(L"shell32.dll")));

    std::vector<HICON> destroyed;
    // Declared after the list it writes to, so that it is destroyed before that list.
    const ImportPatch<DestroyIcon> watchDestruction{[this](HICON icon) {
        destroyed.push_back(icon);
        return ImportPatch<DestroyIcon>::real(icon);
    }};
};

TEST_F(IconFactory, LoadsEveryKindOfURIAndDestroysWhatIsNotShared) {
    scratch.write(L"é #%41.ico", makeIconFile());
    // The comma in the name checks that only a number after the last comma is taken as an index:
    // "a,b.exe" has none, "a,b.exe,0" has one.
    CopyFileW(LR"(C:\windows\notepad.exe)", scratch.path(L"a,b.exe").c_str(), TRUE);
    // The wish picks between two sizes for a resource icon: 16 gives 16 x 16, but 20 already gives
    // 32 x 32. Icons marked as shared must not be destroyed with their object.
    const struct {
        std::string uri;
        int wish;
        SIconSize size;
        bool shared = false;
    } cases[] = {{"WinSysIcon:0", 32, kSmall},
                 {"winresicon:shell32.dll,-4", 16, kSmall},
                 {"winresicon:shell32.dll,-4", 20, kLarge},
                 {"winresicon:shell32.dll", 32, kLarge},
                 {textOf(makeResourceIconURI(pathOf(L"a,b.exe"))), 32, kLarge},
                 {textOf(makeResourceIconURI(pathOf(L"a,b.exe,0"))), 32, kLarge},
                 {textOf(makeIconFileURI(pathOf(L"a,b.exe"), 0)), 32, kSmall},
                 {textOf(makeIconFileURI(pathOf(L"é #%41.ico"), -1)), 32, kSmall},
                 {textOf(scratch.uri(L"é #%41.ico")), 32, kSmall},
                 {"winModRes://" + shellModule + "/*4", 32, kSmall, true},
                 {"winModRes://0/*32512", 32, kSmall, true}};
    for (const auto& [uri, wish, size, shared] : cases) {
        SCOPED_TRACE(uri);
        destroyed.clear();
        P<IIcon> icon = load(uri, wish);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->getSize(), size);
        // Holds the handle once, or nothing if it is shared. It must be built before the reset,
        // while the icon can still name its handle.
        const std::vector<HICON> expected(shared ? 0 : 1, handleOf(icon));
        icon.reset();
        EXPECT_EQ(destroyed, expected);
    }
}

TEST_F(IconFactory, GivesNullForWhatWindowsDoesNotDeliver) {
    // None of these may throw. The long number is 2^64 + 1, which would wrap to 1 in 64 bits, and
    // "²" is a digit in a wider sense only.
    for (const std::string& uri :
         {std::string("winsysicon:100000"), std::string("winresicon:nosuch.dll,1"), std::string("winModRes:/*4"),
          std::string("winresicon:shell32.dll,-9999"), std::string("winModRes://x/*4"), "winModRes://" + shellModule,
          std::string("winHandle:/x"), std::string("winHandle:/²"), std::string("winHandle:/18446744073709551617"),
          std::string("winHandle:/0"), std::string("iconfile:///C:/nosuch.ico#2"), std::string("http://host/a.ico"),
          std::string(300, 'a'), textOf(scratch.uri(L"none.ico"))})
        EXPECT_FALSE(load(uri)) << uri;

    // Text after the number is an error of syntax, which throws even from the call that otherwise
    // answers with null.
    EXPECT_THROW(load("winsysicon:1x"), CParseError);
    EXPECT_EQ(messageOf<CError>([&] { factory->loadIcon(makeSystemIconURI(100000).get(), 16, 16); }),
              "Error loading icon 'winsysicon:100000'.");
}

TEST_F(IconFactory, BuildsURIsThatKeepTheServer) {
    EXPECT_EQ(textOf(makeIconFileURI(LR"(C:\a b.dll)", 3)), "iconfile:///C:/a%20b.dll#3");
    EXPECT_EQ(textOf(makeResourceIconURI(LR"(C:\a.dll,-3)")), "winresicon:/C:/a.dll,-3");

    std::vector<std::wstring> files;
    const ImportPatch<ExtractIconExW> watch([&](LPCWSTR file, int index, auto...) {
        // The inner parentheses matter: file + L' ' would move the pointer by 32 characters
        // instead of joining text.
        files.push_back(file + (L' ' + std::to_wstring(index)));
        return 0u;
    });
    load(makeIconFileURI(LR"(\\server\share\a.dll)", 3));
    load(makeResourceIconURI(LR"(\\server\share\a.dll,3)"));
    EXPECT_EQ(files, std::vector<std::wstring>(2, LR"(\\server\share\a.dll 3)"));
}

TEST_F(IconFactory, DestroysAHandleOnceByItsOwner) {
    const HICON unused = createMonochromeIcon();
    // The URI returned here dies at the end of the statement, and since no icon was loaded from
    // it, it destroys the handle itself.
    makeIconHandleURI(unused);
    EXPECT_EQ(destroyed, std::vector{unused});

    destroyed.clear();
    const HICON handle = createMonochromeIcon();
    P<IURI> uri = makeIconHandleURI(handle);
    EXPECT_EQ(textOf(uri), "winHandle:/" + std::to_string(reinterpret_cast<std::uintptr_t>(handle)));
    // Loaded from mere text, the icon only borrows the handle: it is gone after this line, yet the
    // handle must still be alive below.
    EXPECT_EQ(handleOf(load(textOf(uri))), handle);
    P<IIcon> owner = load(uri);
    EXPECT_EQ(handleOf(owner), handle);
    // An icon loaded through the URI object keeps the handle alive without the URI, so the count
    // stays 0 until the icon goes too.
    uri.reset();
    EXPECT_EQ(std::ranges::count(destroyed, handle), 0);
    EXPECT_EQ(owner->getSize(), kLarge);
    owner.reset();
    EXPECT_EQ(std::ranges::count(destroyed, handle), 1);
    EXPECT_EQ(CIcon(handle, false).getSize(), SIconSize{});
}

TEST_F(IconFactory, LoadsAHandleURIAgainAfterItsFirstIconIsGone) {
    P<IURI> uri = makeIconHandleURI(createMonochromeIcon());
    // This icon is destroyed at the end of the statement, and the URI must still be able to give
    // another one.
    EXPECT_EQ(load(uri)->getSize(), kLarge);
    const P<IIcon> second = load(uri);
    const P<IURI> clone = uri->clone();
    EXPECT_TRUE(clone->equals(uri.get()));
    uri.reset();
    EXPECT_EQ(second->getSize(), kLarge);
    EXPECT_EQ(load(clone)->getSize(), kLarge);
}

TEST_F(IconFactory, AsksAgainForAnImageListThatItWasRefused) {
    const P<IIconFactory> refused = [] {
        // The patch ends when the lambda returns, so just the constructor meets the refusal and
        // the later load reaches the real shell.
        const ImportPatch<SHGetFileInfoW> withoutCOM([](auto...) { return 0; });
        return make<CIconFactory>();
    }();
    EXPECT_TRUE(refused->tryLoadIcon(makeSystemIconURI(0).get(), 16, 16));
}

TEST_F(IconFactory, EmbedsPixels) {
    const std::uint32_t pixel = 0x04030201;
    EXPECT_EQ(textOf(factory->createEmbeddedIconURI(&pixel, 4, 1)), "embeddedresourceicon:AQAAAAEAAAABAgME");

    // The text of this width starts with "/", and white pixels give runs of it, which the URI must keep.
    constexpr int kWidth = 255;
    constexpr int kHeight = 3;
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0xFFFFFFFF);
    // Each pixel after the white first row has its own value, so rows or pixels in the wrong place
    // would show.
    std::iota(pixels.begin() + kWidth, pixels.end(), 0xFF102030);
    const std::string uri = textOf(factory->createEmbeddedIconURI(pixels.data(), 4 * kWidth, kHeight));

    const P<IIcon> icon = load(uri);
    EXPECT_EQ(icon->getSize(), (SIconSize{kWidth, kHeight}));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(handleOf(icon), &info));
    // GetIconInfo creates two bitmaps that the caller must delete, so the mask is wrapped too
    // although nothing reads it.
    const BitmapHandle colour(info.hbmColor);
    const BitmapHandle mask(info.hbmMask);
    std::vector<std::uint32_t> shown(pixels.size());
    GetBitmapBits(colour.get(), 4 * kWidth * kHeight, shown.data());
    EXPECT_EQ(shown, pixels);

    // With first and last row exchanged, the image is stored bottom up. Starting at the last row
    // with a stride of -1020 bytes must give the same URI.
    std::swap_ranges(pixels.begin(), pixels.begin() + kWidth, pixels.end() - kWidth);
    EXPECT_EQ(textOf(factory->createEmbeddedIconURI(&*(pixels.end() - kWidth), -4 * kWidth, kHeight)), uri);
}

TEST_F(IconFactory, ChecksAnEmbeddedSizeAgainstThePixels) {
    // The sizes must be refused before any memory is asked for, so a mere call of this function
    // fails the test.
    const ImportPatch<CreateDIBSection> noBitmap([](auto...) {
        ADD_FAILURE() << "A bitmap was allocated";
        return nullptr;
    });
    // No size; 1 x 1 with three bytes; then 1 x 2, 65536 x 65536, 2^30 x 1 and -1 x -1 with one pixel.
    for (const std::string text :
         {"AQAA", "AQAAAAEAAAABAgM", "AQAAAAIAAAABAgME", "AAABAAAAAQABAgME", "AAAAQAEAAAABAgME", "//////////8BAgME"})
        EXPECT_THROW(load(make<CURI>(kEmbeddedIconScheme, fromUTF8(text))), CEndOfStreamError) << text;
    EXPECT_FALSE(load("embeddedresourceicon:AAAAAP////8"));
    // 65536 rows of 65536 bytes are 2^32 bytes, which wraps to 0 in 32 bits. The error must come
    // before the null pointer is read.
    EXPECT_THROW(factory->createEmbeddedIconURI(nullptr, 1 << 16, 1 << 16), CError);
}

TEST_F(IconFactory, ChoosesStandardIconsByTheVersionOfWindows) {
    EXPECT_EQ(textOf(factory->getStandardIconURI(1)), "winresicon:imageres.dll,-2");
    EXPECT_EQ(textOf(factory->getStandardIconURI(12)), "winresicon:explorer.exe,-101");
    // Numbers outside the table, above or below, fall back on one default icon.
    EXPECT_EQ(textOf(factory->getStandardIconURI(13)), "winresicon:shell32,-1");
    EXPECT_EQ(textOf(factory->getStandardIconURI(-1)), "winresicon:shell32,-1");

    const ImportPatch<GetVersionExW> older([](OSVERSIONINFOW* version) {
        version->dwPlatformId = VER_PLATFORM_WIN32_NT;
        version->dwMajorVersion = 5;
        return TRUE;
    });
    // A new factory is made under the patch, so that it sees major version 5. Icon 1 then comes
    // from shell32.dll instead of imageres.dll.
    EXPECT_EQ(textOf(CIconFactory().getStandardIconURI(1)), "winresicon:shell32.dll,-2");
    EXPECT_EQ(textOf(CIconFactory().getStandardIconURI(8)), "winresicon:shell32.dll,-242");
}

} // namespace
} // namespace vimo::test
