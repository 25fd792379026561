// The library's operations on inputs of 50 KB, 500 KB and 5 MB. bench/report.py turns the times into ratios.

#include "core/win32/Windows.h"
#include "data/CValueList.h"
#include "data/uri/CURI.h"
#include "data/valuestores/json/CJsonParser.h"
#include "data/valuestores/json/CJsonPrinter.h"
#include "strings/Base64.h"
#include "strings/StringEncoding.h"
#include "strings/UTF8Text.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vimo {

namespace {

using benchmark::State;

// Sets what state.range() returns in each run, and lets wall-clock time, not CPU time, decide how
// many iterations a run takes.
void inputSizes(benchmark::internal::Benchmark* family) {
    family->Arg(50'000)->Arg(500'000)->Arg(5'000'000)->UseRealTime();
}

/// Releasing the result is part of what is timed.
template <class Operation>
void measure(State& state, Operation operation) {
    // The timer runs only from the start of this loop to its end, so what a caller prepares in its
    // lambda's captures is not timed. DoNotOptimize keeps the compiler from dropping a result that
    // nothing else uses.
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(operation());
}

String fromUTF8(const std::string& text) {
    return makeUTF8String(text.c_str());
}

/// The piece as often as it takes to reach the benchmark's size, with each "#" replaced by the piece's number.
std::string repeat(const State& state, std::string_view piece) {
    std::string text;
    // Whole pieces are added until the UTF-8 bytes, not the characters, reach the size. With "ab#"
    // and a size of 5, "ab1" has 3 bytes and "ab1ab2" has 6, which ends the loop.
    for (int number = 1; std::ssize(text) < state.range(); ++number) {
        // The bytes of a multi-byte UTF-8 character are all above 0x7F, so none is mistaken for
        // "#".
        for (const char character : piece)
            text += character == '#' ? std::to_string(number) : std::string(1, character);
    }
    return text;
}

String prose(const State& state) {
    return fromUTF8(repeat(state, "Line #: the Quick brown fox jumps over the lazy dog, Grüße, Привет, 日本語.\n"));
}

/// Text that a Western code page holds whole, with a character beyond ASCII in about every eighth.
String westernProse(State& state) {
    // The conversions depend on the machine's active code page, so the result carries it as a
    // label. Setting it needs a state that is not const.
    state.SetLabel("code page " + std::to_string(GetACP()));
    return fromUTF8(repeat(state, "Line #: Grüße aus Köln, déjà vu, a naïve façade, 5 € the piece.\n"));
}

std::string jsonDocument(const State& state) {
    const std::string_view record =
        R"({"id": #, "name": "clip #", "path": "C:\\Vidéos\\take #.264", "seconds": #.25, "done": true, )"
        R"("owner": null, "size": {"width": 1920, "height": 1080}, "marks": [0, #, -7.5e-3, "end"]},)";
    // Each record ends in a comma, so the empty object at the end keeps the array valid JSON.
    return "[" + repeat(state, record) + "{}]";
}

// The phrase never occurs, so the search has to cover the whole text, with a near miss at "the
// lazy " in each line.
void search(State& state) {
    measure(state, [text = prose(state)] { return text->find(L"the lazy cat"); });
}

// The phrase differs from the text in case, so the near misses count as such only when case is
// ignored.
void searchNoCase(State& state) {
    measure(state, [text = prose(state)] { return text->findNoCase(L"THE LAZY CAT"); });
}

void replace(State& state) {
    measure(state, [text = prose(state)] { return text.replace(L"fox", L"vixen"); });
}

void toLowerCase(State& state) {
    measure(state, [text = prose(state)] { return text.toLowerCase(); });
}

void utf8ToUTF16(State& state) {
    measure(state, [text = prose(state)] { return toUTF16String(text); });
}

void utf16ToUTF8(State& state) {
    measure(state, [text = toUTF16String(prose(state))] { return toUTF8String(text); });
}

// The code page against UTF-8, over the same text.
void decodeCodePage(State& state) {
    measure(state, [text = toCodePageString(westernProse(state))] { return toUTF16String(text); });
}

void decodeUTF8(State& state) {
    measure(state, [text = toUTF8String(westernProse(state))] { return toUTF16String(text); });
}

void encodeCodePage(State& state) {
    measure(state, [text = toUTF16String(westernProse(state))] { return toCodePageString(text); });
}

void encodeUTF8(State& state) {
    measure(state, [text = toUTF16String(westernProse(state))] { return toUTF8String(text); });
}

void parseURI(State& state) {
    // The piece's "#" becomes a number before the URI is parsed, so the only fragment is the final
    // "d". Each piece has percent escapes and a ".." segment that cancels the one before it.
    const String text = fromUTF8("http://user@host:80/" + repeat(state, "take%20#/caf%C3%A9/../") + "a.264?b=c#d");
    measure(state, [&] { return make<CURI>(text); });
}

/// Sets and then gets one entry for each 50 bytes of the size.
void valueList(State& state) {
    std::vector<String> names;
    // A size of 50'000 gives 1000 distinct names, made before the timing starts.
    while (std::ssize(names) < state.range() / 50)
        names.push_back(fromUTF8("Setting " + std::to_string(names.size())));
    measure(state, [&] {
        // A new list per iteration, so each setInt adds a name instead of replacing a value.
        // Destroying the list is timed too.
        const auto list = make<CValueList>(false);
        for (const String& name : names)
            list->setInt(name, 1);
        int sum = 0;
        for (const String& name : names)
            sum += list->getInt(name, 0);
        return sum;
    });
}

String base64Of(const String& text) {
    return base64Encode(static_cast<const std::uint8_t*>(text->getData()), text->getByteLength());
}

void encodeBase64(State& state) {
    measure(state, [text = prose(state)] { return base64Of(text); });
}

void decodeBase64(State& state) {
    const UTF8Text digits(base64Of(prose(state)));
    measure(state, [&] { return base64Decode(digits.c_str(), static_cast<int>(digits.view().size())); });
}

void parseJSON(State& state) {
    measure(state, [text = fromUTF8(jsonDocument(state))] { return CJsonParser::parseString(text); });
}

void printJSON(State& state) {
    // The tree is built once, outside the timing, and this reference keeps it alive while the
    // lambda uses the bare pointer.
    const P<IVariant> tree = CJsonParser::parseString(fromUTF8(jsonDocument(state)));
    measure(state, [&] { return printJson(tree.get(), true); });
}

void nlohmannParseJSON(State& state) {
    // Takes the UTF-8 bytes of the same document that parseJSON reads as a String.
    measure(state, [text = jsonDocument(state)] { return nlohmann::json::parse(text); });
}

// Each function is registered under its own name, which with the size forms the name of the
// result, as in search/50000/real_time. Renaming a function therefore renames its results.
BENCHMARK(search)->Apply(inputSizes);
BENCHMARK(searchNoCase)->Apply(inputSizes);
BENCHMARK(replace)->Apply(inputSizes);
BENCHMARK(toLowerCase)->Apply(inputSizes);
BENCHMARK(utf8ToUTF16)->Apply(inputSizes);
BENCHMARK(utf16ToUTF8)->Apply(inputSizes);
BENCHMARK(decodeCodePage)->Apply(inputSizes);
BENCHMARK(decodeUTF8)->Apply(inputSizes);
BENCHMARK(encodeCodePage)->Apply(inputSizes);
BENCHMARK(encodeUTF8)->Apply(inputSizes);
BENCHMARK(parseURI)->Apply(inputSizes);
BENCHMARK(valueList)->Apply(inputSizes);
BENCHMARK(encodeBase64)->Apply(inputSizes);
BENCHMARK(decodeBase64)->Apply(inputSizes);
BENCHMARK(parseJSON)->Apply(inputSizes);
BENCHMARK(printJSON)->Apply(inputSizes);
BENCHMARK(nlohmannParseJSON)->Apply(inputSizes);

} // namespace

} // namespace vimo

BENCHMARK_MAIN();
