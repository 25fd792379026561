#pragma once

#include "core/object/GlobalObject.h"
#include "data/uri/IURI.h"
#include "filesystem/icons/IIcon.h"

namespace vimo {

/// Icons travel as URIs and are loaded only to be shown. Any thread may call the factory.
class IIconFactory : public virtual IBase {
public:
    /// Kinds of standard icon that the library itself uses; there are thirteen, from 0.
    static constexpr int kDocumentIcon = 1;
    static constexpr int kProgramIcon = 2;

    /// Throws `CError` where `tryLoadIcon` gives null.
    virtual P<IIcon> loadIcon(const IURI* uri, int width, int height) const = 0;

    /// Null when there is no such icon. The size is a wish, which most kinds of URI ignore. Throws `CParseError` for a
    /// malformed index of a system icon, and `CStreamError` for embedded pixels that are incomplete.
    virtual P<IIcon> tryLoadIcon(const IURI* uri, int width, int height) const = 0;

    /// An unknown kind gives the icon of an unknown file.
    virtual P<IURI> getStandardIconURI(int kind) const = 0;

    /// A URI that holds the pixels themselves: blue, green, red and alpha bytes, from the top row on. With a negative
    /// `bytesPerRow` each row lies before the one above it.
    virtual P<IURI> createEmbeddedIconURI(const void* pixels, int bytesPerRow, int rows) const = 0;
};

template <>
P<IIconFactory>* createGlobalObject<IIconFactory>(P<IIconFactory>* empty);

} // namespace vimo
