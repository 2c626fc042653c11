#pragma once

#include <string>

namespace hidden_objects::utils {

/// Sends an analytics event: to the host's tracking when hosted, else one debug line.
void log(const std::string& str);
/// Writes a debug line: to the host's debug log when hosted, else the debug output.
void qmtrace(const std::string& str);

}  // namespace hidden_objects::utils
