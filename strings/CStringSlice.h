#pragma once

#include "strings/CString.h"

namespace vimo {

/// A part of another string's bytes, which it keeps alive. It is never terminated.
class CStringSlice final : public CString {
public:
    CStringSlice(const TextView& part, const IBase* owner)
        : CString(part.data, part.byteLength, part.length, false, part.encoding, BufferMode::Refer), m_owner(owner) {}

private:
    /// Slices of slices share one owner; a chain of them would be released by a recursion as deep as it is long.
    const IBase* getByteOwner() const override { return m_owner.get(); }

    PC<IBase> m_owner;
};

} // namespace vimo
