/*
 * Holds the level's arithmetic for points, stars, coins, misses and tap areas, with no display or
 * stored state beyond the two miss counters.
 */
#include "game/hidden_objects/ui/level/LevelRules.h"

#include <algorithm>
#include <cmath>

namespace hidden_objects::ui::level {

namespace {
int basePoints(const std::string& gameMode) {
    if (gameMode == "normal")
        return 100;
    if (gameMode == "silhouette" || gameMode == "text")
        return 150;
    if (gameMode == "random")
        return 200;
    // An unknown mode scores 0 and so also costs 0, unless training or bonus rules replace it.
    return 0;
}
}  // namespace

LevelPoints levelPoints(const std::string& gameMode, const std::string& difficulty,
                        bool trainingMode, bool bonusLevel) {
    LevelPoints p;
    p.scoreMultiplier = difficulty == "hard" ? 1.5 : 1.0;
    p.scoreIncrement = int(basePoints(gameMode) * p.scoreMultiplier);
    if (trainingMode || bonusLevel)
        p.scoreIncrement = 50;
    // Halved in whole numbers: hard silhouette gives 225 and a penalty of 112. A bonus level takes
    // its penalty from the 50 set above, so it stays 25 when the increment becomes 100.
    p.penaltyDecrement = p.scoreIncrement / 2;
    if (bonusLevel) {
        p.scoreIncrement = 100;
        p.seconds2findAll = 60;
    }
    return p;
}

platform::gpu::Rectangle hitBox(platform::gpu::Rectangle bounds, int minHitSize) {
    if (bounds.width < minHitSize) {
        // The whole shortfall goes on both sides: width 20 with a minimum of 30 becomes 40,
        // starting 10 further left.
        const double grow = minHitSize - bounds.width;
        bounds.x -= grow;
        bounds.width += 2 * grow;
    }
    if (bounds.height < minHitSize) {
        const double grow = minHitSize - bounds.height;
        bounds.y -= grow;
        bounds.height += 2 * grow;
    }
    return bounds;
}

bool hitBoxContains(const platform::gpu::Rectangle& box, platform::gpu::Point p) {
    return p.x >= box.x && p.x < box.x + box.width && p.y >= box.y && p.y < box.y + box.height;
}

int levelStars(const std::string& difficulty, int score, int pointsPerFind, int misses) {
    if (difficulty == "easy") {
        if (misses <= 1)
            return 3;
        return misses <= 3 ? 2 : 1;
    }
    if (score >= 12 * pointsPerFind)
        return 3;
    return score >= 10 * pointsPerFind ? 2 : 1;
}

int tokensEarned(int score) {
    // A score of 149 gives 1 and 150 gives 2.
    return int(std::floor(score / 100.0 + 0.5));
}

bool MissCounter::miss() {
    ++wrongGuessNu;
    ++penaltyPoints;
    if (wrongGuessNu <= 1)
        return false;
    // Restarts the pair, while penaltyPoints keeps the total of misses.
    wrongGuessNu = 0;
    return true;
}

int MissCounter::afterPenalty(int score, int penalty) {
    return std::max(score - penalty, 0);
}

}  // namespace hidden_objects::ui::level
