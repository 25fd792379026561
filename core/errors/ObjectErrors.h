#pragma once

#include "core/errors/CException.h"

namespace vimo {

/// An error about an object, which is named by its description. Where no object is at hand its `type` names it, and
/// without either it is an "unknown object".
class CObjectError : public CError {
public:
    /// "%OBJECTDESC%" in the message stands for the object's name; a null message is that name alone.
    explicit CObjectError(const IBase* object, const std::type_info* type = nullptr, const String& message = {});

    String getObjectDescription() const { return m_objectDescription; }

protected:
    /// The finished texts of an error.
    struct Texts {
        String objectDescription;
        String message;
        String title = L"Object error";
    };

    explicit CObjectError(const Texts& texts);

private:
    static Texts compose(const String& objectDescription, const String& message);

    String m_objectDescription;
};

class CInvalidArgError : public CObjectError {
public:
    explicit CInvalidArgError(const String& argument, const String& method = {}, const IBase* object = nullptr,
                              const std::type_info* type = nullptr);

private:
    static Texts compose(const String& argument, const String& method, const String& objectDescription);
};

class CMethodNotImplementedError : public CObjectError {
public:
    explicit CMethodNotImplementedError(const String& method = {}, const IBase* object = nullptr,
                                        const std::type_info* type = nullptr);

private:
    static Texts compose(const String& method, const String& objectDescription);
};

class CInvalidObjectStateError : public CObjectError {
public:
    explicit CInvalidObjectStateError(const String& detail, const IBase* object = nullptr,
                                      const std::type_info* type = nullptr);

private:
    static Texts compose(const String& detail, const String& objectDescription);
};

/// An enumeration was asked for an element behind its last.
class CEndOfEnumError : public CInvalidObjectStateError {
public:
    explicit CEndOfEnumError(const IBase* enumerator, const std::type_info* type = nullptr);
};

/// An object does not offer the interface that `cast` asked for.
class CCastError : public CObjectError {
public:
    CCastError(const IBase* object, const std::type_info& target);

private:
    static Texts compose(const IBase* object, const std::type_info& target);
};

} // namespace vimo
