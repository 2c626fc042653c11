#pragma once

#include <string>

#include "platform/gpu/geom/Point.h"
#include "platform/gpu/geom/Rectangle.h"

namespace hidden_objects::ui::level {

/// Points, penalty and time limit of one level.
struct LevelPoints {
    int scoreIncrement = 0;
    int penaltyDecrement = 0;
    int seconds2findAll = 240;
    double scoreMultiplier = 1;
};

/// The level's points per find and per penalty by play mode and difficulty; the training
/// game and a campaign bonus level have their own.
LevelPoints levelPoints(const std::string& gameMode, const std::string& difficulty,
                        bool trainingMode, bool bonusLevel);

/// An item's bounds widened to at least minHitSize on each axis, about the same centre.
platform::gpu::Rectangle hitBox(platform::gpu::Rectangle bounds, int minHitSize);
/// Left and top edges are inside, right and bottom edges outside.
bool hitBoxContains(const platform::gpu::Rectangle& box, platform::gpu::Point p);

/// Stars of a campaign level: by score on "normal" and "hard", by misses on "easy".
int levelStars(const std::string& difficulty, int score, int pointsPerFind, int misses);
/// Coins a level's score earns: a hundredth of it, rounded half up.
int tokensEarned(int score);

/// The misses of a level: every second miss costs the penalty, and the score never goes
/// below 0.
class MissCounter {
public:
    /// Counts one miss; true when this miss costs the penalty.
    bool miss();
    static int afterPenalty(int score, int penalty);

    int wrongGuessNu = 0;
    int penaltyPoints = 0;
};

}  // namespace hidden_objects::ui::level
