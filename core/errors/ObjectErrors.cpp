#include "core/errors/ObjectErrors.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/IStringLocalizer.h"

namespace vimo {

namespace {

String describe(const IBase* object, const std::type_info* type) {
    if (object)
        return String(L"object: ") + object->getDescription();
    if (type)
        return String(L"object class: ") + getClassName(*type);
    return L"unknown object";
}

String orUnspecified(const String& name, const wchar_t* unspecified) {
    return name->isEmpty() ? String(unspecified) : name;
}

} // namespace

CObjectError::CObjectError(const IBase* object, const std::type_info* type, const String& message)
    : CObjectError(compose(describe(object, type), message)) {}

CObjectError::CObjectError(const Texts& texts)
    : CError(texts.message, texts.title), m_objectDescription(texts.objectDescription) {}

CObjectError::Texts CObjectError::compose(const String& objectDescription, const String& message) {
    return {objectDescription,
            message->isNull() ? objectDescription : fillPlaceholder(message, "%OBJECTDESC%", objectDescription)};
}

CInvalidArgError::CInvalidArgError(const String& argument, const String& method, const IBase* object,
                                   const std::type_info* type)
    : CObjectError(compose(argument, method, describe(object, type))) {}

CObjectError::Texts CInvalidArgError::compose(const String& argument, const String& method,
                                              const String& objectDescription) {
    return {objectDescription, String(L"An invalid argument was passed to method '") +
                                   orUnspecified(method, L"unspecified method") + L"' of '" + objectDescription +
                                   L"': " + orUnspecified(argument, L"unspecified argument")};
}

CMethodNotImplementedError::CMethodNotImplementedError(const String& method, const IBase* object,
                                                       const std::type_info* type)
    : CObjectError(compose(method, describe(object, type))) {}

CObjectError::Texts CMethodNotImplementedError::compose(const String& method, const String& objectDescription) {
    return {objectDescription, String(L"Method not implemented (") + objectDescription + L"): " +
                                   orUnspecified(method, L"unspecified method") + L"."};
}

CInvalidObjectStateError::CInvalidObjectStateError(const String& detail, const IBase* object,
                                                   const std::type_info* type)
    : CObjectError(compose(detail, describe(object, type))) {}

CObjectError::Texts CInvalidObjectStateError::compose(const String& detail, const String& objectDescription) {
    return {objectDescription,
            String(L"The object is in an invalid state (") + objectDescription + L"): " + detail + L"."};
}

CEndOfEnumError::CEndOfEnumError(const IBase* enumerator, const std::type_info* type)
    : CInvalidObjectStateError(localize("vimo.CEndOfEnumError.desc", "end of enumeration already reached"), enumerator,
                               type) {}

CCastError::CCastError(const IBase* object, const std::type_info& target) : CObjectError(compose(object, target)) {}

CObjectError::Texts CCastError::compose(const IBase* object, const std::type_info& target) {
    const String className = object ? getClassName(typeid(*object)) : String(L"null");
    return {describe(object, nullptr),
            String(L"Error casting a '") + className + L"' object to '" + getClassName(target) + L"'.", L"Cast error"};
}

} // namespace vimo
