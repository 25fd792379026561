#include "filesystem/IFileSystem.h"

#include "core/errors/ObjectErrors.h"

namespace vimo {

void IFileSystem::copyFile(const IURI*, const IURI*, bool, ICopyProgress*) {
    throw CMethodNotImplementedError(L"IFileSystem::copyFile");
}

} // namespace vimo
