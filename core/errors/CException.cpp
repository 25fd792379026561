/*
 * Gives exceptions their messages and titles, with defaults for null ones, and turns a message
 * into the character pointer that what() has to return. The error classes pass their texts through
 * CError, which applies the defaults. The pointer from what() leads either into the message itself
 * or into a block kept per thread.
 */
#include "core/errors/CException.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/IStringLocalizer.h"
#include "core/memory/CMemoryBlock.h"
#include "core/object/Cast.h"
#include "core/threading/CThreadLocalStorage.h"
#include "strings/StringEncoding.h"

namespace vimo {

namespace {

String orDefault(const String& text, const char* defaultText) {
    return text->isNull() ? String(defaultText) : text;
}

String messageOrDefault(const String& message) {
    return orDefault(message, "Unspecified error");
}

/// Copies a terminated code-page text into the calling thread's block.
const char* keepForThisThread(const String& text) {
    CThreadLocalStorage& storage = *getGlobalObject<CThreadLocalStorage>();
    P<IMemoryBlock> block = tryCast<IMemoryBlock>(storage.getObject());
    // Reached on the thread's first use, or when the storage holds some other kind of object,
    // which is then replaced.
    if (!block) {
        block = make<CMemoryBlock>(0);
        storage.setObject(block.get());
    }
    // One byte more than the length, for the terminator: "abc" takes 4. The next text kept on this
    // thread overwrites this one, so earlier pointers do not outlast it.
    block->assign(text->getData(), text->getByteLength() + 1);
    return reinterpret_cast<const char*>(block->getData());
}

} // namespace

const char* CException::what() const noexcept {
    // Converting and copying may throw, which would end the program in a noexcept function.
    try {
        const String text = toCodePageString(m_message);
        // If the conversion hands back the message object itself, the exception owns the bytes.
        // Otherwise the text dies on return, so its bytes must be copied first.
        return text.get() == m_message.get() ? static_cast<const char*>(text->getData()) : keepForThisThread(text);
    } catch (...) {
        return "Unspecified error";
    }
}

P<CException> CException::clone() const {
    return make<CException>(getMessage(), getTitle());
}

CError::CError(const String& message, const String& title)
    : CException(messageOrDefault(message), orDefault(title, "Error")) {}

CParseError::CParseError(const String& message) : CError(message, "Parse error") {}

CInvalidVolumeIDError::CInvalidVolumeIDError(const String& volumeId)
    : CError(String(L"Invalid volume id: ") + volumeId, "Invalid Volume ID Error") {}

CNoSuchObjectError::CNoSuchObjectError(const String& description)
    : CError(description->isNull() ? localize("vimo.CNoSuchObjectError.desc", "No such object.") : description) {}

// The placeholder in the text must match the one passed for filling.
CReadOnlyError::CReadOnlyError(const String& objectDescription)
    : CError(localizeAndFill("vimo.readOnlyErrorObjectDesc", "The object (%DESC%) is read-only and cannot be changed.",
                             "%DESC%", objectDescription)) {}

// Derives from CException directly, so a handler for CError does not catch it.
COutOfmemoryException::COutOfmemoryException(const String& message, std::size_t /*requestedBytes*/)
    : CException(messageOrDefault(message), "OutOfMemory") {}

} // namespace vimo
