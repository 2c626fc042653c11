/*
 * Writes a debug line when the game is started, and does nothing else.
 */
#include "hidden_objects/EngineWrapper.h"

#include "platform/runtime/Log.h"

namespace hidden_objects {

void EngineWrapper::start() {
    platform::runtime::Log::debug("EngineWrapper: game started");
}

}  // namespace hidden_objects
