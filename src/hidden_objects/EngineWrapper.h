#pragma once

namespace hidden_objects {

/// The game's entry class: starts the game on the process's stage and run loop.
class EngineWrapper {
public:
    static void start();
};

}  // namespace hidden_objects
