#include "system/CMessagePump.h"

#include "core/errors/Win32Errors.h"
#include "core/log/ILogManager.h"
#include "core/object/GlobalObject.h"

#include <utility>

namespace vimo::win32 {

namespace {

/// The slot in which each thread keeps its innermost pump. It holds no object, so a thread's end needs no clean-up.
class CPumpSlot final : public CObject {
public:
    CPumpSlot() {
        if (m_index == TLS_OUT_OF_INDEXES)
            throwLastError();
    }
    ~CPumpSlot() override { TlsFree(m_index); }

    static DWORD getIndex() { return getGlobalObject<CPumpSlot, make<CPumpSlot>>()->m_index; }

private:
    const DWORD m_index = TlsAlloc();
};

CMessagePump* getInnermost(DWORD slot) noexcept {
    return static_cast<CMessagePump*>(TlsGetValue(slot));
}

CMessagePump* findInnermost() noexcept {
    try {
        return getInnermost(CPumpSlot::getIndex());
    } catch (...) {
        return nullptr; // Without the slot there is no pump either.
    }
}

} // namespace

CMessagePump::CMessagePump() : m_slot(CPumpSlot::getIndex()), m_outer(getInnermost(m_slot)) {
    TlsSetValue(m_slot, this);
}

CMessagePump::~CMessagePump() {
    TlsSetValue(m_slot, m_outer);
}

bool CMessagePump::wait(MSG& message) noexcept {
    m_waiting = true;
    const BOOL result = GetMessageW(&message, nullptr, 0, 0);
    m_waiting = false;
    return result != -1;
}

bool CMessagePump::peek(MSG& message) noexcept {
    return PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
}

void CMessagePump::dispatch(const MSG& message) noexcept {
    m_target = message.hwnd;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    m_target = nullptr;
}

void CMessagePump::throwCarried() {
    if (m_carried)
        std::rethrow_exception(std::exchange(m_carried, nullptr));
}

void CMessagePump::carryCurrentException() noexcept {
    CMessagePump* const pump = findInnermost();
    if (!pump || pump->m_carried) {
        logCurrentException(L"vimo.win32.CMessageWindow");
        return;
    }
    pump->m_carried = std::current_exception();
    // GetMessageW does not return for a sent message.
    if (pump->m_waiting)
        PostMessageW(nullptr, WM_NULL, 0, 0);
}

bool CMessagePump::isDispatchingTo(HWND window) {
    const CMessagePump* const pump = findInnermost();
    return pump && window && pump->m_target == window;
}

} // namespace vimo::win32
