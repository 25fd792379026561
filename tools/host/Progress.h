#pragma once

#include "strings/String.h"

#include <chrono>

namespace tav2::host {

/// The line that shows how far an encoding has come, as "Encoding picture 37 of 300, 25.3 pictures/s, 0:00:10 left".
/// Without a `total` (0), or past it, there is no time left to tell; before any time has passed, no speed either.
vimo::String describeProgress(int done, int total, std::chrono::duration<double> elapsed);

} // namespace tav2::host
