#pragma once

// x264's header needs the fixed-width types declared first, and its older versions do not declare C linkage.
// The plug-in uses only what API versions 142 and 164 both have.

#include <cstdarg>
#include <cstdint>

extern "C" {
#include <x264.h>
}
