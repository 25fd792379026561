#pragma once

#include "core/object/GlobalObject.h"
#include "filesystem/types/IFileType.h"

namespace vimo {

class IFileTypeVisitor : public virtual IBase {
public:
    /// False stops the enumeration.
    virtual bool visit(IFileType* type, int userArg) = 0;
};

/// Knows the machine's file types, and remembers each that it has found. Any thread may call it, and so may a visitor.
class IFileTypesManager : public virtual IBase {
public:
    /// Shows the visitor, which may be null, one type for each registered extension and then the groups. False when
    /// the visitor stopped it.
    virtual bool enumerateFileTypes(IFileTypeVisitor* visitor, int userArg) = 0;

    /// The type of an extension, given with its "." and in any case; null when there is none.
    virtual P<IFileType> getFileType(const String& extension) = 0;

    /// The same for a file, except that each folder, program and shortcut has a type of its own.
    virtual P<IFileType> getFileTypeOfFile(const IURI* file) = 0;
};

template <>
P<IFileTypesManager>* createGlobalObject<IFileTypesManager>(P<IFileTypesManager>* empty);

} // namespace vimo
