#include "data/streams/CBase64InStream.h"
#include "data/text/ByteOrderMark.h"
#include "data/text/CTextFileReader.h"
#include "data/valuestores/json/CJsonParser.h"
#include "data/valuestores/json/CJsonPrinter.h"
#include "strings/Base64.h"
#include "strings/CStringFormat.h"
#include "tests/data/valuestores/StoreFixture.h"
#include "tests/mutation/Readers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>

namespace vimo::test {

namespace {

using namespace std::string_view_literals;

// clang-format off
constexpr std::string_view kJsonSamples[] = {
    R"({"name": "Größe", "size": [1920, 1080], "rate": 29.97, "on": true, "off": false, "sub": {"none": null}})",
    R"([-0, 1.50e+1, 1E-400, 9223372036854775807, "\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00", [[], {}]])",
    "\xEF\xBB\xBF{\n\t\"a\": 1\n}", "\xFF\xFE[\0\"\0\xE9\0\"\0,\0-\0001\0]\0"sv, "\0\0\xFE\xFF\0\0\0{\0\0\0}"sv};
constexpr std::string_view kJsonTokens[] = {
    "{", "}", "[", "]", "\"", ":", ",", "\\", "\\u", "\\u0000", "\\ud800", "\\udc00", "-", ".", "e", "e-", "e999", "9",
    "true", "null", "{\"a\":"};

constexpr std::string_view kXmlSamples[] = {
    "\xEF\xBB\xBF<valuestore __L__1st__32__value=\"é\" n=\"-12\">\n\t<s bytes=\"YWI=\" d=\"0.5\" />\n</valuestore>\n",
    "<?xml version='1.0' encoding='UTF-8'?><!DOCTYPE v><v a='&lt;&#233;&#x41;&quot;'><!--é--><s b='é'>text</s></v>",
    "<v><?xml version='1.0' standalone='no'?><a><b c=d><![CDATA[<x>]]></b>t&amp;<?p q?><!X></a><e f='g'/></v>"};
constexpr std::string_view kXmlTokens[] = {
    "<", ">", "/", "/>", "</", "'", "\"", "\">", "=", "&", ";", "&amp;", "&quot;", "&#", "&#x", "&#0;", "&#32;",
    "&#xD800;", "&#xFEFF;", "&#x110000;", "&#x7FFFFFFF;", "<a>", "</a>", "<a/>", " x='1'", "<!--", "-->", "<![CDATA[",
    "]]>", "<?xml ", "?>", "<!", "__L__", "__32__"};

constexpr std::string_view kTextSamples[] = {
    "one\r\n\r\nGröße 😀\nlast", "\xEF\xBB\xBFé\n\n", "\xFF\xFEx\0\r\0\n\0\x3D\xD8\0\xDE"sv,
    "\xFE\xFF\0x\0\n\xD8\x3D\xDE\0"sv, "\xFF\xFE\0\0x\0\0\0\n\0\0\0\0\xF6\1\0"sv, "\0\0\xFE\xFF\0\0\0x\0\0\0\n"sv,
    "+/v8 text", "\x84\x31\x95\x33text"};
constexpr std::string_view kTextTokens[] = {"\r\n", "\n\0"sv, "\0\xD8"sv, "\0\xDC"sv, "\xFF\xFE", "\xFF\xFF\xFF\xFF"};

constexpr std::string_view kBase64Samples[] = {"YQ==", "YWI=", "YWJj", "YWJjZA", "AAECAwQFBgcICQoLDA0OD/+/"};
constexpr std::string_view kBase64Tokens[] = {"=", "==", "====", "A", "+", "/", "\xFF"};

constexpr std::string_view kFormatSamples[] = {
    "%s: %d%%", "%-08.3d|%+5i|%#o|%#llX|%I64u", "%10.4f %e % G", "%*.*s é %c%C", "%5.2S %-*c %.*g"};
constexpr std::string_view kFormatTokens[] = {
    "%", "%%", "*", ".", ".*", "-", "+", "#", "9", "ll", "I64", "d", "x", "f", "g", "c", "s", "n", "p", "$"};
// clang-format on

P<IVariant> parseBytes(std::string_view bytes) {
    return CJsonParser::parseFileContent(streamOf(bytes).get());
}

/// Every value and section by its path, with its text.
using StoreContent = std::map<std::string, std::string>;

void collect(IValueStore& store, const std::string& path, StoreContent& content) {
    for (const std::string& name : namesOf(store.getValueNames())) {
        const String key = fromUTF8(name);
        content[path + name] = utf8(store.getString(key, ""));
        succeeds([&] { store.getInt(key, 0); });
        succeeds([&] { store.getInt64(key, 0); });
        succeeds([&] { store.getDouble(key, 0); });
        store.loadBinary(key, nullptr);
    }
    for (const std::string& name : namesOf(store.getSectionNames())) {
        if (!content.try_emplace(path + name + '/').second)
            continue;
        if (const P<IValueStore> section = store.openSection(fromUTF8(name), kRead))
            collect(*section, path + name + '/', content);
    }
}

StoreContent contentOf(IValueStore& store) {
    StoreContent content;
    collect(store, "/", content);
    return content;
}

void readXml(const ScratchStoreFile& file, std::string_view input) {
    file.write(input);
    P<IValueStore> store;
    try {
        store = file.open();
    } catch (const CException&) {
        require(file.read() == input, "a bad file stays as it is");
        throw;
    }

    StoreContent expected = contentOf(*store);
    expected["/changed"] = "é";
    const auto changeAndReload = [&] {
        store->setString("changed", L"é");
        store->reload();
    };
    require(succeeds(changeAndReload), "a file that opened can be changed and read again");
    require(contentOf(*store) == expected, "a change leaves the other values alone");
}

/// Gives the pending field the first argument that it takes; false if it takes none.
bool pushArgument(CStringFormat& format, std::size_t choice) {
    constexpr std::int64_t kIntegers[] = {0, 7, -1, 300, 0xD800, INT_MAX, INT_MIN, INT64_MAX, INT64_MIN};
    constexpr double kDoubles[] = {0.5, -DBL_MAX, DBL_TRUE_MIN, INFINITY, NAN};
    return (choice % 2 == 0 && succeeds([&] { format.doDouble(kDoubles[choice % std::size(kDoubles)]); })) ||
           succeeds([&] { format.doInt(kIntegers[choice % std::size(kIntegers)], choice % 4 != 0); }) ||
           succeeds([&] { format.doString(L"Größe 😀"); });
}

} // namespace

constexpr Corpus kJson = {kJsonSamples, kJsonTokens};
constexpr Corpus kXml = {kXmlSamples, kXmlTokens};
constexpr Corpus kTextFiles = {kTextSamples, kTextTokens};
constexpr Corpus kBase64 = {kBase64Samples, kBase64Tokens};
constexpr Corpus kFormats = {kFormatSamples, kFormatTokens};

void readJson(std::string_view input) {
    const P<IVariant> document = parseBytes(input);
    if (!document) {
        const int size = static_cast<int>(input.size());
        require(size == getByteOrderMarkLength(detectByteOrderMark(input.data(), size)), "only an empty file is empty");
        return;
    }
    document->clone()->toString();

    // The first printing rounds numbers; from then on nothing may change.
    const auto printAndParse = [&] {
        const P<IVariant> second = parseBytes(utf8(printJson(document.get(), true)));
        const String text = printJson(second.get(), false);
        require(printJson(CJsonParser::parseString(text).get(), false) == text, "a printed document comes back");
    };
    require(succeeds(printAndParse), "a document can be printed and parsed again");
}

Read prepareXmlReader() {
    return [file = std::make_shared<ScratchXmlFile>()](std::string_view input) { readXml(*file, input); };
}

void readTextFile(std::string_view input) {
    using enum ETextEncoding;
    for (const ETextEncoding encoding : {codePage, latin1, utf8, utf16, utf32}) {
        CTextFileReader reader(streamOf(input).get(), encoding);
        int count = 0;
        for (; reader.hasMoreLines(); ++count)
            reader.readLine()->getLength();
        require(count == reader.getLineCount(), "there are as many lines as were counted");
        reader.rewind();
        reader.readRemainingText();
        toUTF16String(toUTF8String(reader.getText().toLowerCase()));
    }
}

void readBase64(std::string_view input) {
    const int size = static_cast<int>(input.size());
    base64Decode(input.data(), size);

    const std::string encoded = utf8(base64Encode(reinterpret_cast<const std::uint8_t*>(input.data()), size));
    require(bytesOf(base64Decode(encoded.data(), static_cast<int>(encoded.size()))) == input, "bytes come back");

    CBase64InStream stream(streamOf(input));
    stream.skip(size % 3);
    readBytes(stream, size);
    require(stream.isEndOfStream(), "text holds no more bytes than characters");
}

void readFormat(std::string_view input) {
    // Enough for any sample, and a bound on the memory: each field may take megabytes.
    constexpr std::size_t kMaxArguments = 10;
    CStringFormat format(toText(input));
    for (std::size_t count = 0; count < kMaxArguments && pushArgument(format, input.size() + count); ++count) {
    }
    format.toString();
}

} // namespace vimo::test
