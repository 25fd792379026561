#pragma once

#include "core/object/CObject.h"
#include "core/win32/Windows.h"
#include "filesystem/icons/IIconFactory.h"

#include <commctrl.h>

namespace vimo::win32 {

/// Loads the kinds of URI in IconURIs.h. Its icons also offer `IWin32Icon`; each owns its handle, except a resource of
/// a loaded module, which the system shares, and a handle of which its URI has only the number.
class CIconFactory final : public CObject, public IIconFactory {
public:
    CIconFactory();

    P<IIcon> loadIcon(const IURI* uri, int width, int height) const override;
    P<IIcon> tryLoadIcon(const IURI* uri, int width, int height) const override;
    P<IURI> getStandardIconURI(int kind) const override;
    P<IURI> createEmbeddedIconURI(const void* pixels, int bytesPerRow, int rows) const override;

private:
    /// The shell's own list, which is never destroyed. Null when the thread that made the factory was refused it.
    const HIMAGELIST m_smallImageList;
    const bool m_useImageres;
};

} // namespace vimo::win32
