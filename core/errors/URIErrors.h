#pragma once

#include "core/errors/CException.h"

namespace vimo {

class IURI;

/// An error about a resource that a URI names. Every `uri` in this family may be null.
class CURIError : public CError {
public:
    /// "%URI%" in the message stands for the URI's text. Given both, the error keeps a clone of the URI.
    explicit CURIError(const String& message = {}, const IURI* uri = nullptr);

    /// Null when the error keeps no URI.
    virtual P<IURI> getURI() const;

protected:
    /// The finished message and title of an error, and the URI of which it keeps a clone.
    struct Contents {
        String message;
        String title = {};
        const IURI* uri = nullptr;
    };

    explicit CURIError(const Contents& contents);

    static Contents compose(const String& message, const String& title, const IURI* uri);

private:
    /// Held by its root interface, so that the error classes do not depend on the URI's header.
    P<IBase> m_uri;
};

class CFileError : public CURIError {
public:
    explicit CFileError(const String& message = {}, const IURI* uri = nullptr);

protected:
    explicit CFileError(const Contents& contents) : CURIError(contents) {}
};

/// The forms that take a URI name the file by its native path.
class CFileNotFoundError : public CFileError {
public:
    CFileNotFoundError();
    explicit CFileNotFoundError(const IURI* uri);
    explicit CFileNotFoundError(const String& message);

    /// The message follows the sentence that names the file.
    CFileNotFoundError(const String& message, const IURI* uri);
};

class CFileAccessDeniedError : public CFileError {
public:
    explicit CFileAccessDeniedError(const IURI* uri);
    CFileAccessDeniedError(const String& message, const IURI* uri);
};

class CURITypeNotSupportedError : public CURIError {
public:
    explicit CURITypeNotSupportedError(const IURI* uri = nullptr);
};

class CURIFormatError : public CURIError {
public:
    explicit CURIFormatError(const IURI* uri = nullptr);
};

class CStreamError : public CURIError {
public:
    explicit CStreamError(const String& message = {}, const IURI* uri = nullptr) : CURIError(message, uri) {}
};

class CStreamClosedError : public CStreamError {
public:
    CStreamClosedError();
};

class CEndOfStreamError : public CStreamError {
public:
    explicit CEndOfStreamError(const IURI* uri = nullptr);
};

} // namespace vimo
