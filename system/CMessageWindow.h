#pragma once

#include "core/containers/TFrailArray.h"
#include "core/object/CObject.h"
#include "core/win32/Windows.h"

namespace vimo::win32 {

/// An invisible top-level window that hands its messages, broadcasts included, to listeners. They are called on the
/// thread that made the window, while it pumps messages; `CMessagePump` tells what becomes of their exceptions.
///
/// The class takes no lock. Another thread may release the object provided that no message is being handled just then;
/// the window is left behind, harmless, and closes when its thread next pumps. The object may also outlive that thread.
class CMessageWindow : public CObject {
public:
    class IMessageListener : public virtual IBase {
    public:
        /// The default processing follows in any case.
        virtual void onMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    };

    /// `parent` may be null. Throws `CError`.
    explicit CMessageWindow(HWND parent);
    ~CMessageWindow() override;

    CMessageWindow(const CMessageWindow&) = delete;
    CMessageWindow& operator=(const CMessageWindow&) = delete;

    /// Null once Windows has destroyed the window, along with its parent or its thread.
    HWND getHandle() const noexcept;

    /// Keeps no reference. The newest listener is called first.
    void addListener(IMessageListener* listener) { m_listeners.addFrail(listener); }
    bool removeListener(IMessageListener* listener) { return m_listeners.remove(listener); }

    /// Any thread may post.
    bool postMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    /// The messages of a muted window still wake its thread, but go straight to the default processing. No code of this
    /// module runs for them, so the module may unload at any moment. Any thread may call this.
    void setMuted(bool muted) noexcept;

protected:
    virtual LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    const HWND m_window;
    TFrailArray<IMessageListener> m_listeners;
};

} // namespace vimo::win32
