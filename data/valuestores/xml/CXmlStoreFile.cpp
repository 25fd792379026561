#include "data/valuestores/xml/CXmlStoreFile.h"

#include "core/errors/CException.h"
#include "core/errors/IStringLocalizer.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/IPathes.h"
#include "data/valuestores/StoreFile.h"
#include "data/valuestores/xml/CXmlOutlineChecker.h"
#include "data/valuestores/xml/XmlText.h"
#include "strings/Numbers.h"
#include "strings/UTF8Text.h"

#include <algorithm>
#include <limits>
#include <string>

namespace vimo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// `line` counts from 1; 0 means that it is not known.
[[noreturn]] void throwParseError(const IURI* uri, int line) {
    const String text =
        localize("vimo.gui.CGUIBuilder.XMLParseError", "XML Parse Error in file '%FILE%', line %LINE%.");
    throw CParseError(toUTF16String(text)
                          .replace("%LINE%", line == 0 ? "?" : intToString(line))
                          .replace("%FILE%", uri ? uri->getFileName() : "?"));
}

/// The rest of a stream as UTF-8, which is what it will be written back as.
std::string readText(IInStream& stream) {
    const std::int64_t size = stream.getSize();
    if (size < 0 || size > std::numeric_limits<int>::max())
        throwParseError(stream.getURI().get(), 0);

    const int length = static_cast<int>(size);
    std::string bytes(length, '\0');
    stream.readExact(bytes.data(), length);
    if (isWellFormedUTF8(bytes.data(), length))
        return bytes;
    const auto decode = bytes.starts_with(kByteOrderMark) ? makeUTF8String : makeCodePageString;
    return toWellFormedUTF8(decode(bytes.data(), length));
}

std::unique_ptr<TiXmlDocument> parseFile(const IURI* uri) {
    const P<IInStream> stream = openInStream(uri, ShareMode::Read);
    const P<IURI> source = stream->getURI();
    const std::string text = readText(*stream);
    stream->close();

    TiXmlBase::SetCondenseWhiteSpace(true);
    if (const char* fault = CXmlOutlineChecker::findFault(text))
        throwParseError(source.get(), static_cast<int>(std::count(text.c_str(), fault, '\n')) + 1);

    auto document = std::make_unique<TiXmlDocument>(source ? UTF8Text(source->toASCIIString()).c_str() : "");
    document->Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document->Error())
        throwParseError(source.get(), document->ErrorRow());
    return document;
}

} // namespace

CXmlStoreFile::CXmlStoreFile(const IURI* uri) : m_uri(uri->clone()), m_document(std::make_unique<TiXmlDocument>()) {
    reload();
}

CXmlStoreFile::~CXmlStoreFile() = default;

TiXmlElement& CXmlStoreFile::getRoot() const {
    if (!m_document->RootElement())
        m_document->InsertEndChild(TiXmlElement("valuestore"));
    return *m_document->RootElement();
}

void CXmlStoreFile::reload() {
    if (!m_uri->isEmpty() && getGlobalObject<IPathes>()->exists(m_uri.get()))
        m_document = parseFile(m_uri.get());
}

void CXmlStoreFile::commit() {
    m_isChanged = true;
    flush();
}

void CXmlStoreFile::flush() const {
    if (!m_isChanged || m_uri->isEmpty())
        return;

    TiXmlPrinter printer;
    printer.SetIndent("\t");
    printer.SetLineBreak("\n");
    getRoot().Accept(&printer);
    const std::string text = std::string(kByteOrderMark).append(printer.CStr(), printer.Size());

    // Only now, with the text complete, is the file written.
    writeStoreFile(m_uri.get(), text);
}

} // namespace vimo
