#include "core/errors/URIErrors.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/IStringLocalizer.h"
#include "core/object/Cast.h"
#include "data/uri/IPathes.h"
#include "data/uri/IURI.h"
#include "strings/StringEncoding.h"

namespace vimo {

namespace {

constexpr const char* kFileNotFoundTitle = "FileNotFoundError";
constexpr const char* kAccessDeniedTitle = "FileAccessDeniedError";

String textOf(const IURI* uri) {
    return uri ? uri->getDescription() : String("<uri unknown>");
}

// The path service gives the same path as the system object, and does not tie that object's window to whichever thread
// happens to meet the first error.
String pathOf(const IURI* uri) {
    try {
        return uri ? getPathFromURI(uri, true) : textOf(uri);
    } catch (const CError&) {
        // That the URI has no usable path must not hide the error that is being reported.
        return textOf(uri);
    }
}

String fileNotFound(const IURI* uri) {
    if (!uri)
        return localize("vimo.CFileNotFoundError.GeneralDesc", "The file was not found.");
    return localizeAndFill("vimo.CFileNotFoundError.Desc", "The file '%FILE%' was not found.", "%FILE%", pathOf(uri));
}

String accessDenied(const IURI* uri) {
    return localizeAndFill("vimo.CFileAccessDeniedError.Desc", "The access of the file '%FILE%' was denied.", "%FILE%",
                           pathOf(uri));
}

String typeNotSupported(const IURI* uri) {
    if (!uri)
        return localize("vimo.CURITypeNotSupportedError.GeneralDesc", "This type URI is not supported.");
    return localizeAndFill("vimo.CURITypeNotSupportedError.Desc", "This type of URI ('%URI%') is not supported.",
                           "%URI%", textOf(uri));
}

String invalidFormat(const IURI* uri) {
    if (!uri)
        return localize("vimo.CURIFormatError.GeneralDesc", "The URI has an invalid format.");
    return localizeAndFill("vimo.CURIFormatError.Desc", "The URI ('%URI%') has an invalid format.", "%URI%",
                           textOf(uri));
}

} // namespace

CURIError::CURIError(const String& message, const IURI* uri) : CURIError(compose(message, {}, uri)) {}

CURIError::CURIError(const Contents& contents)
    : CError(contents.message, contents.title), m_uri(contents.uri ? contents.uri->clone() : nullptr) {}

CURIError::Contents CURIError::compose(const String& message, const String& title, const IURI* uri) {
    if (message->isNull())
        return {message, title};
    return {fillPlaceholder(message, "%URI%", textOf(uri)), title, uri};
}

P<IURI> CURIError::getURI() const {
    return cast<IURI>(m_uri);
}

CFileError::CFileError(const String& message, const IURI* uri) : CURIError(compose(message, "FileError", uri)) {}

CFileNotFoundError::CFileNotFoundError() : CFileNotFoundError(fileNotFound(nullptr)) {}

CFileNotFoundError::CFileNotFoundError(const IURI* uri)
    : CFileError(Contents{fileNotFound(uri), kFileNotFoundTitle, uri}) {}

CFileNotFoundError::CFileNotFoundError(const String& message) : CFileError(Contents{message, kFileNotFoundTitle}) {}

CFileNotFoundError::CFileNotFoundError(const String& message, const IURI* uri)
    : CFileError(Contents{toUTF16String(fileNotFound(uri)) + L" " + message, kFileNotFoundTitle, uri}) {}

CFileAccessDeniedError::CFileAccessDeniedError(const IURI* uri)
    : CFileError(Contents{accessDenied(uri), kAccessDeniedTitle, uri}) {}

CFileAccessDeniedError::CFileAccessDeniedError(const String& message, const IURI* uri)
    : CFileError(compose(message, kAccessDeniedTitle, uri)) {}

CURITypeNotSupportedError::CURITypeNotSupportedError(const IURI* uri)
    : CURIError(Contents{.message = typeNotSupported(uri), .uri = uri}) {}

CURIFormatError::CURIFormatError(const IURI* uri) : CURIError(Contents{.message = invalidFormat(uri), .uri = uri}) {}

CStreamClosedError::CStreamClosedError() : CStreamError("The stream has been closed.") {}

CEndOfStreamError::CEndOfStreamError(const IURI* uri)
    : CStreamError(uri ? "Unexpected end of data stream (uri: '%URI%')." : "Unexpected end of data stream.", uri) {}

} // namespace vimo
