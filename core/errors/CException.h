#pragma once

#include "core/object/CObject.h"
#include "strings/String.h"

#include <exception>

namespace vimo {

/// The root of everything that the library throws, always by value: a title and a message.
class CException : public std::exception, public CObject {
public:
    explicit CException(const String& message, const String& title = {}) : m_title(title), m_message(message) {}

    /// The message in the code page. It is valid until the next `what` of any exception on the same thread, and no
    /// longer than this exception.
    const char* what() const noexcept override;

    virtual String getTitle() const { return m_title; }
    virtual String getMessage() const { return m_message; }

    /// A plain `CException` with this title and message.
    virtual P<CException> clone() const;

private:
    String m_title;
    String m_message;
};

/// An operation failed. A null message reads "Unspecified error", a null title "Error".
class CError : public CException {
public:
    explicit CError(const String& message = {}, const String& title = {});
};

class CParseError : public CError {
public:
    explicit CParseError(const String& message = {});
};

class CInvalidVolumeIDError : public CError {
public:
    explicit CInvalidVolumeIDError(const String& volumeId);
};

class CNoSuchObjectError : public CError {
public:
    explicit CNoSuchObjectError(const String& description = {});
};

class CReadOnlyError : public CError {
public:
    explicit CReadOnlyError(const String& objectDescription);
};

/// Not a `CError`, so that code which recovers from errors lets it pass.
class COutOfmemoryException : public CException {
public:
    explicit COutOfmemoryException(const String& message = {}, std::size_t requestedBytes = 0);
};

} // namespace vimo
