#include "game/hidden_objects/utils/DebugOutput.h"

#include <exception>

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/Engine.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::utils {

namespace {
bool hosted() {
    return Engine::inst && Engine::inst->gameInsideQMWrapper;
}

/// Runs a bridge call; one that the bridge refuses leaves the text on the debug output.
template <class F>
void throughHost(const std::string& str, F call) {
    try {
        call();
    } catch (const std::exception& e) {
        platform::runtime::Log::debug(std::string("bridge: ") + e.what() + ": " + str);
    }
}
}  // namespace

void log(const std::string& str) {
    if (hosted())
        throughHost(str, [&] { dazavirov::DAZaviROV::logEvent(str, {}); });
    else
        platform::runtime::Log::debug(str);
}

void qmtrace(const std::string& str) {
    if (hosted())
        throughHost(str, [&] { dazavirov::DAZaviROV::log(str); });
    else
        platform::runtime::Log::debug(str);
}

}  // namespace hidden_objects::utils
