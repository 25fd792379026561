#include "filesystem/icons/CIconFactory.h"
#include "filesystem/types/CFileTypesManager.h"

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
