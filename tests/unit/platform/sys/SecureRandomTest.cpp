/*
 * Draws 1000 numbers and checks that each lies in [0, 1) and that none repeats.
 */
#include "platform/sys/SecureRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace platform::sys {
namespace {

TEST(SecureRandomTest, NumbersFallInTheUnitRangeAndDoNotRepeat) {
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        double n = SecureRandom::next();
        EXPECT_GE(n, 0.0);
        EXPECT_LT(n, 1.0);
        seen.insert(n);
    }
    // A set drops duplicates, so one repeat would leave fewer.
    EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace platform::sys
