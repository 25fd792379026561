#include "filesystem/CFileTypesManager.h"
#include "filesystem/icons/CIconFactory.h"

namespace vimo {

template <>
P<IFileTypesManager> createGlobalObject<IFileTypesManager>() {
    return make<win32::CFileTypesManager>();
}

template <>
P<IIconFactory> createGlobalObject<IIconFactory>() {
    return make<win32::CIconFactory>();
}

} // namespace vimo
