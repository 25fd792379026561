#pragma once

namespace tav2::host {

/// From now on Ctrl+C only asks the program to stop. A second one ends it at once, as a failure.
void catchInterruptions();

bool isInterrupted();

} // namespace tav2::host
