#pragma once

#include <functional>

namespace hidden_objects::utils {

/// Runs callback once, on the frame event numbered numTimes after the call (0: the next
/// one). A negative count is taken as 0, since such a delay would never end. Capture weak
/// references in callback: it runs whether or not its caller still exists.
void executeAfterFrames(std::function<void()> callback, int numTimes = 0);

}  // namespace hidden_objects::utils
