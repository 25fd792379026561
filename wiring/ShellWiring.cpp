#include "filesystem/icons/CIconFactory.h"
#include "filesystem/types/CFileTypesManager.h"

namespace vimo {

template <>
P<IFileTypesManager>* createGlobalObject<IFileTypesManager>(P<IFileTypesManager>* empty) {
    *empty = make<win32::CFileTypesManager>();
    return empty;
}

template <>
P<IIconFactory>* createGlobalObject<IIconFactory>(P<IIconFactory>* empty) {
    *empty = make<win32::CIconFactory>();
    return empty;
}

} // namespace vimo
