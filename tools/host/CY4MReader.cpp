#include "tools/host/CY4MReader.h"

#include "core/errors/CException.h"
#include "strings/CStringFormat.h"
#include "strings/StringEncoding.h"
#include "tools/host/Options.h"

#include <algorithm>
#include <array>
#include <climits>

namespace tav2::host {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kFileKeyword = "YUV4MPEG2";
constexpr std::string_view kPictureKeyword = "FRAME";
constexpr std::size_t kMaxLineLength = 4096;

/// More than any level of H.264 allows, and small enough for a plane's size to fit an `int`.
constexpr int kMaxDimension = 16384;

/// They differ only in where the chroma samples sit.
constexpr std::array kColourSpaces = {"420"sv, "420jpeg"sv, "420mpeg2"sv, "420paldv"sv};

/// Progressive pictures, and those of which the file does not say; the settings have no field order for any other.
constexpr std::array kProgressiveScans = {"p"sv, "?"sv};
constexpr std::array kInterlacedScans = {"t"sv, "b"sv, "m"sv};

/// The bytes of a picture with its line "FRAME", when that carries no parameters.
std::int64_t getStoredPictureSize(const common::VideoSettings& settings) {
    const std::int64_t luma = std::int64_t{settings.width} * settings.height;
    const std::int64_t chroma = std::int64_t{(settings.width + 1) / 2} * ((settings.height + 1) / 2);
    return static_cast<std::int64_t>(kPictureKeyword.size()) + 1 + luma + 2 * chroma;
}

bool parseDimension(std::string_view text, std::int32_t& dimension) {
    dimension = parseCount(text).value_or(0);
    return dimension > 0 && dimension <= kMaxDimension;
}

/// "0:0" is how a file says that it does not know.
bool parseRatio(std::string_view text, std::int32_t& numerator, std::int32_t& denominator) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    numerator = parseCount(text.substr(0, colon)).value_or(-1);
    denominator = parseCount(text.substr(colon + 1)).value_or(-1);
    return (numerator > 0 && denominator > 0) || (numerator == 0 && denominator == 0);
}

/// A field as it can be shown in a message, whatever bytes the file held.
vimo::String printable(std::string_view field) {
    constexpr std::size_t kMaxShown = 40;
    std::string text(field.substr(0, kMaxShown));
    std::ranges::replace_if(
        text, [](char character) { return character < ' ' || character > '~'; }, '?');
    return vimo::makeLatin1String(text.c_str());
}

} // namespace

CY4MReader::CY4MReader(vimo::P<vimo::IInStream> stream, const vimo::String& name)
    : m_stream(std::move(stream)), m_name(name) {
    readHeader();
    countPictures();
}

bool CY4MReader::read(CPlanarPicture& picture) {
    const std::string keyword = readText(kPictureKeyword.size());
    if (keyword.empty())
        return false;
    if (!kPictureKeyword.starts_with(keyword))
        fail(vimo::formatString("is damaged at picture %d", m_picturesRead + 1));
    std::int64_t storedSize = static_cast<std::int64_t>(kPictureKeyword.size() + readRestOfLine().size()) + 1;

    for (const std::span<std::uint8_t> plane : {picture.getSamples(0), picture.getCb(), picture.getCr()}) {
        const int size = static_cast<int>(plane.size());
        if (m_stream->read(plane.data(), size) != size)
            failAsCutOff();
        storedSize += size;
    }
    ++m_picturesRead;
    // A picture's line may carry parameters, which the count made before did not know of. Those still to come are
    // taken to be like the last one read: the first line may carry some that the rest do not.
    if (m_bytesLeft >= 0) {
        m_bytesLeft = std::max<std::int64_t>(m_bytesLeft - storedSize, 0);
        m_pictureCount = static_cast<int>(std::min<std::int64_t>(m_picturesRead + m_bytesLeft / storedSize, INT_MAX));
    }
    return true;
}

void CY4MReader::readHeader() {
    if (readText(kFileKeyword.size()) != kFileKeyword)
        fail("is not a Y4M file");

    const std::string line = readRestOfLine();
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            parseField(std::string_view(line).substr(start, end - start));
        start = end + 1;
    }
    if (m_settings.width == 0 || m_settings.height == 0)
        fail("does not state its picture size");
}

void CY4MReader::parseField(std::string_view field) {
    const std::string_view value = field.substr(1);
    bool valid = true;
    switch (field.front()) {
    case 'W':
        valid = parseDimension(value, m_settings.width);
        break;
    case 'H':
        valid = parseDimension(value, m_settings.height);
        break;
    case 'F':
        valid = parseRatio(value, m_settings.frameRateNumerator, m_settings.frameRateDenominator);
        break;
    case 'A':
        valid = parseRatio(value, m_settings.aspectWidth, m_settings.aspectHeight);
        break;
    case 'C':
        if (std::ranges::find(kColourSpaces, value) == kColourSpaces.end())
            fail(vimo::formatString("is not 8-bit 4:2:0 (%s)", printable(field)));
        break;
    case 'I':
        if (std::ranges::find(kInterlacedScans, value) != kInterlacedScans.end())
            fail(vimo::formatString("is interlaced (%s), and only progressive pictures can be encoded",
                                    printable(field)));
        valid = std::ranges::find(kProgressiveScans, value) != kProgressiveScans.end();
        break;
    default:
        break; // Comments and extensions have no place in the plug-in's settings.
    }
    if (!valid)
        fail(vimo::formatString("has a bad header field (%s)", printable(field)));
}

void CY4MReader::countPictures() {
    try {
        m_bytesLeft = std::max<std::int64_t>(m_stream->getSize() - m_stream->getPosition(), 0);
        m_pictureCount =
            static_cast<int>(std::clamp<std::int64_t>(m_bytesLeft / getStoredPictureSize(m_settings), 0, INT_MAX));
    } catch (const vimo::CError&) {
        // A stream that cannot tell its size is read all the same, only without a total.
    }
}

std::string CY4MReader::readRestOfLine() {
    std::string line;
    for (std::string next = readText(1); next != "\n"; next = readText(1)) {
        if (next.empty())
            failAsCutOff();
        if (line.size() == kMaxLineLength)
            fail("has a header line without an end");
        line += next;
    }
    return line;
}

std::string CY4MReader::readText(std::size_t size) {
    std::string text(size, '\0');
    text.resize(m_stream->read(text.data(), static_cast<int>(size)));
    return text;
}

void CY4MReader::fail(const vimo::String& problem) const {
    throw vimo::CError(vimo::formatString(L"%s %s", m_name, problem));
}

void CY4MReader::failAsCutOff() const {
    fail("is cut off after " + describePictures(m_picturesRead));
}

} // namespace tav2::host
