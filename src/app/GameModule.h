#pragma once

namespace app {

/// The game module file, in the application folder.
inline constexpr const char* GAME_URL = "game.clip";
/// The game's entry class in the module, and the static operation that starts the game.
inline constexpr const char* GAME_ENTRY_CLASS = "hidden_objects.EngineWrapper";
inline constexpr const char* GAME_START = "start";
/// The static operation that ends the game's objects before the module is unloaded.
inline constexpr const char* GAME_STOP = "stop";

}  // namespace app
