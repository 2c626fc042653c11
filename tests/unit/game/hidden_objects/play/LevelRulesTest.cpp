/*
 * Checks the pure arithmetic of a level, with no stage or running game: points and penalties, hit
 * boxes, counting of misses, stars and coins. The tests are mostly tables whose rows sit on or
 * beside a limit, so a changed rounding or comparison shows up in a single row.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/ui/level/LevelRules.h"

namespace hidden_objects::ui::level {
namespace {

TEST(LevelRulesTest, PointsPenaltyAndTimeByModeAndDifficulty) {
    struct Case {
        const char* mode;
        const char* difficulty;
        bool training;
        bool bonusLevel;
        int points;
        int penalty;
        int seconds;
    };
    // On "hard" the points are one and a half times the normal ones, and the penalty is half the
    // points with the fraction dropped: 150 becomes 225, and 225 / 2 gives 112. Training halves
    // 100 to 50 and so the penalty to 25. A mode that is not known scores nothing but still gets
    // the full time.
    const Case cases[] = {
        {"normal", "easy", false, false, 100, 50, 240},
        {"normal", "normal", false, false, 100, 50, 240},
        {"normal", "hard", false, false, 150, 75, 240},
        {"silhouette", "normal", false, false, 150, 75, 240},
        {"silhouette", "hard", false, false, 225, 112, 240},
        {"text", "easy", false, false, 150, 75, 240},
        {"text", "hard", false, false, 225, 112, 240},
        {"random", "normal", false, false, 200, 100, 240},
        {"random", "hard", false, false, 300, 150, 240},
        {"unknown", "normal", false, false, 0, 0, 240},
        {"normal", "easy", true, false, 50, 25, 240},
        // A bonus level's penalty is taken from the training points before its own.
        {"bonus", "easy", false, true, 100, 25, 60},
    };
    for (const auto& c : cases) {
        const auto p = levelPoints(c.mode, c.difficulty, c.training, c.bonusLevel);
        EXPECT_EQ(p.scoreIncrement, c.points) << c.mode << " " << c.difficulty;
        EXPECT_EQ(p.penaltyDecrement, c.penalty) << c.mode << " " << c.difficulty;
        EXPECT_EQ(p.seconds2findAll, c.seconds) << c.mode << " " << c.difficulty;
    }
}

TEST(LevelRulesTest, HitBoxesGrowToTheSmallestSideAboutTheirCentre) {
    struct Case {
        platform::gpu::Rectangle bounds;
        int minHitSize;
        platform::gpu::Rectangle box;
    };
    // A side that is too short grows by the whole shortfall at both ends. For 5 against 75 that is
    // 70, so x goes from 10 to -60 and the width becomes 5 + 140 = 145. A side of exactly 75 is
    // left alone.
    const Case cases[] = {
        // SCALE 2.25: 75 x 2.25 is 168; an item 20 wide gets a box 316 wide.
        {{100, 100, 20, 200}, 168, {-48, 100, 316, 200}},
        {{100, 100, 200, 20}, 168, {100, -48, 200, 316}},
        {{10, 10, 5, 5}, 75, {-60, -60, 145, 145}},
        {{0, 0, 75, 80}, 75, {0, 0, 75, 80}},
    };
    for (const auto& c : cases) {
        const auto box = hitBox(c.bounds, c.minHitSize);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
        EXPECT_DOUBLE_EQ(box.x + box.width / 2, c.bounds.x + c.bounds.width / 2);
    }
    // The left and top edges belong to the box, the right and bottom ones do not, so boxes that
    // touch share no point.
    const platform::gpu::Rectangle box{0, 0, 10, 10};
    EXPECT_TRUE(hitBoxContains(box, {0, 0}));
    EXPECT_TRUE(hitBoxContains(box, {9.9, 9.9}));
    EXPECT_FALSE(hitBoxContains(box, {10, 5}));
    EXPECT_FALSE(hitBoxContains(box, {5, 10}));
    EXPECT_FALSE(hitBoxContains(box, {-0.1, 5}));
}

TEST(LevelRulesTest, EverySecondMissCostsThePenaltyAndTheScoreStaysAtOrAboveZero) {
    // Miss, miss, find, miss, miss with 100 points a find and a penalty of 50.
    MissCounter misses;
    int score = 0;
    EXPECT_FALSE(misses.miss());
    EXPECT_TRUE(misses.miss());
    // The score is 0 here, so the penalty takes nothing; a negative score would eat into the next
    // find.
    score = MissCounter::afterPenalty(score, 50);
    EXPECT_EQ(score, 0);
    score += 100;
    EXPECT_FALSE(misses.miss());
    EXPECT_TRUE(misses.miss());
    score = MissCounter::afterPenalty(score, 50);
    EXPECT_EQ(score, 50);
    // All four misses stay in the total, while the running count returns to 0 after each charged
    // pair.
    EXPECT_EQ(misses.penaltyPoints, 4);
    EXPECT_EQ(misses.wrongGuessNu, 0);
    EXPECT_EQ(MissCounter::afterPenalty(30, 50), 0);
}

TEST(LevelRulesTest, StarsByScoreOrByMisses) {
    struct Case {
        const char* difficulty;
        int score;
        int misses;
        int stars;
    };
    // With 100 points a find, "normal" gets two stars from 1000 and three from 1200, and 9 misses
    // change nothing. "easy" ignores the score: up to one miss gives three stars, two or three
    // give two, and four give one even at 9000.
    const Case cases[] = {
        {"normal", 900, 0, 1},  {"normal", 1100, 0, 2}, {"normal", 1300, 0, 3},
        {"normal", 1000, 9, 2}, {"normal", 1200, 9, 3}, {"hard", 0, 0, 1},
        {"easy", 0, 0, 3},      {"easy", 900, 1, 3},    {"easy", 900, 2, 2},
        {"easy", 900, 3, 2},    {"easy", 9000, 4, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levelStars(c.difficulty, c.score, 100, c.misses), c.stars)
            << c.difficulty << " " << c.score << " " << c.misses;
}

TEST(LevelRulesTest, CoinsAreAHundredthOfTheScoreRoundedHalfUp) {
    // 49 is under half a coin and gives 0, 50 gives 1, and 2475 is 24.75 and rounds to 25.
    const std::pair<int, int> cases[] = {{0, 0}, {49, 0}, {50, 1}, {150, 2}, {900, 9}, {2475, 25}};
    for (const auto& [score, coins] : cases)
        EXPECT_EQ(tokensEarned(score), coins) << score;
}

}  // namespace
}  // namespace hidden_objects::ui::level
