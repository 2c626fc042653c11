#pragma once

namespace hidden_objects::minigames {

/// What the mini-game host needs of a game: a way to leave it.
class IMiniGame {
public:
    virtual ~IMiniGame() = default;
    /// Leaves the game and releases what it holds.
    virtual void destroy() = 0;
};

}  // namespace hidden_objects::minigames
