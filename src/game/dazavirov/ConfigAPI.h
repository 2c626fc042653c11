#pragma once

namespace dazavirov {

/// The host's switches for the game's buttons, written by the host before the handshake.
struct ConfigAPI {
    bool showQuitButtons = false;
    bool showMoreGamesButtons = false;
    bool showLeaderboardButtons = false;
};

}  // namespace dazavirov
