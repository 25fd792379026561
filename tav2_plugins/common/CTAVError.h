#pragma once

#include "core/errors/CException.h"

namespace tav2::common {

/// An error of a plug-in. Making one also writes its message to the debugger's output.
class CTAVError : public vimo::CError {
public:
    explicit CTAVError(const vimo::String& message);

    /// Unlike the library's errors, this one keeps its class.
    vimo::P<vimo::CException> clone() const override;
};

} // namespace tav2::common
