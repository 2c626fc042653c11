#pragma once

#include <string>

namespace hidden_objects::utils {

/// The on-screen debug console: a text field above the whole game, as large as the stage at
/// its first use, never removed or cleared.
class LogToScreen {
public:
    /// Appends a line to the console, making it on first use.
    static void print(const std::string& a_str);
    /// Drops the console (a restarted run and tests).
    static void reset();
};

}  // namespace hidden_objects::utils
