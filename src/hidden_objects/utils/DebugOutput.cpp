/*
 * Both functions hand their text unchanged to the platform's debug log and are interchangeable.
 */
#include "hidden_objects/utils/DebugOutput.h"

#include "platform/runtime/Log.h"

namespace hidden_objects::utils {

void log(const std::string& str) {
    platform::runtime::Log::debug(str);
}

void qmtrace(const std::string& str) {
    platform::runtime::Log::debug(str);
}

}  // namespace hidden_objects::utils
