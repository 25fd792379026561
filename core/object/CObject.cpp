#include "core/object/CObject.h"

#include "strings/String.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace vimo {

String CObject::getDescription() const {
    return getClassName(typeid(*this)) + " object";
}

bool CObject::getCastInfo(const std::type_info&, IBase*&, const DelegateNode*&) const {
    return true;
}

String getClassName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return String::copyOf(readable ? readable.get() : type.name());
}

} // namespace vimo
