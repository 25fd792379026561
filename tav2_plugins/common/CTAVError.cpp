/*
 * Reports a plug-in's error to the debugger as it is created.
 */
#include "tav2_plugins/common/CTAVError.h"

#include "core/win32/SystemCalls.h"
#include "strings/WideText.h"

namespace tav2::common {

CTAVError::CTAVError(const vimo::String& message) : CError(message, "CTAVError") {
    vimo::win32::outputDebugString(vimo::WideText(message).c_str());
    vimo::win32::outputDebugString(L"\n");
}

vimo::P<vimo::CException> CTAVError::clone() const {
    // This goes through the copy constructor, so the message is not written to the debugger again.
    return vimo::make<CTAVError>(*this);
}

} // namespace tav2::common
