/*
 * Checks the static Random source: seeded sequences, scripted values and shuffling.
 */
#include "platform/runtime/Random.h"

#include <gtest/gtest.h>

using platform::runtime::Random;

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    Random::seed(42);
    std::vector<double> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(Random::next());
    Random::seed(42);
    for (int i = 0; i < 100; ++i) {
        double r = Random::next();
        EXPECT_EQ(r, first[i]);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
}

TEST(Random, ScriptedSourceIsClampedToTheContract) {
    for (double bad : {1.0, -0.5, 7.0}) {
        Random::setSource([bad] { return bad; });
        // Values outside [0, 1) become 0, not the nearest bound: even 7.0 gives 0.
        EXPECT_EQ(Random::next(), 0.0);
    }
    Random::setSource([] { return 0.999999; });
    // 0.999999 * 10 is 9.99999, cut to 9, so the limit itself is not reached.
    EXPECT_EQ(Random::nextInt(10), 9);
    EXPECT_EQ(Random::nextInt(0), 0);
    // The source is static, so the scripted one must not stay for later tests.
    Random::setSource(nullptr);
}

TEST(Random, ShuffleKeepsEveryElement) {
    Random::seed(7);
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    Random::shuffle(v);
    // Sorting hides the order, leaving lost or doubled elements to show.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}
