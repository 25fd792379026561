#pragma once

#include "data/IEnum.h"
#include "data/uri/IURI.h"

namespace vimo {

/// A kind of file that the machine knows.
class IFileType : public virtual IBase {
public:
    /// A URI for the icon factory, or null.
    virtual P<IURI> getIconURI() const = 0;

    /// The name to show, such as "Text Document".
    String getDescription() const override = 0;

    /// `IString` objects, each with its ".".
    virtual P<IConstEnum> getExtensions() const = 0;

    /// The program that opens such files; empty and null when it is not known.
    virtual String getApplicationName() const = 0;
    virtual P<IURI> getApplicationURI() const = 0;
};

class IWin32FileType : public IFileType {
public:
    /// Whether this stands for all types of one perceived type, such as "Image Files".
    virtual bool isGroup() const = 0;

    /// One of the PERCEIVED values of Windows; PERCEIVED_TYPE_UNSPECIFIED when Windows was not asked or did not tell.
    virtual int getPerceivedType() const = 0;
};

} // namespace vimo
