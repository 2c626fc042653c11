/*
 * Checks the easing curves, functions that map a progress from 0 to 1 onto an eased value. One
 * table runs all the curves through their two ends, where the result must be exact; another
 * samples points in between against fixed values with a small tolerance. A last test compares two
 * overshoots.
 */
#include "platform/tween/Ease.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::tween::Ease;
using platform::tween::EaseFunction;

namespace {

// The name serves only to tell which curve failed.
struct Curve {
    std::string name;
    EaseFunction f;
};

// The entries ending in "With" call a maker that takes settings and returns a curve; the rest are
// curves themselves. A new curve must be added here to have its ends checked.
std::vector<Curve> allCurves() {
    return {
        {"linear", Ease::linear},
        {"quadIn", Ease::quadIn},
        {"quadOut", Ease::quadOut},
        {"quadInOut", Ease::quadInOut},
        {"cubicIn", Ease::cubicIn},
        {"cubicOut", Ease::cubicOut},
        {"cubicInOut", Ease::cubicInOut},
        {"quartIn", Ease::quartIn},
        {"quartOut", Ease::quartOut},
        {"quartInOut", Ease::quartInOut},
        {"quintIn", Ease::quintIn},
        {"quintOut", Ease::quintOut},
        {"quintInOut", Ease::quintInOut},
        {"sineIn", Ease::sineIn},
        {"sineOut", Ease::sineOut},
        {"sineInOut", Ease::sineInOut},
        {"expoIn", Ease::expoIn},
        {"expoOut", Ease::expoOut},
        {"expoInOut", Ease::expoInOut},
        {"backIn", Ease::backIn},
        {"backOut", Ease::backOut},
        {"backInOut", Ease::backInOut},
        {"backInWith3", Ease::backInWith(3.0)},
        {"backOutWith3", Ease::backOutWith(3.0)},
        {"backInOutWith3", Ease::backInOutWith(3.0)},
        {"bounceIn", Ease::bounceIn},
        {"bounceOut", Ease::bounceOut},
        {"bounceInOut", Ease::bounceInOut},
        {"elasticIn", Ease::elasticIn},
        {"elasticOut", Ease::elasticOut},
        {"elasticInOut", Ease::elasticInOut},
        {"elasticInWith", Ease::elasticInWith(2.0, 0.5)},
        {"elasticOutWith", Ease::elasticOutWith(2.0, 0.5)},
        {"elasticInOutWith", Ease::elasticInOutWith(0.5, 0.2)},
    };
}

// One sample: f at progress t should give expected.
struct Point {
    std::string name;
    EaseFunction f;
    double t;
    double expected;
};

}  // namespace

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const auto& c : allCurves()) {
        // Compared without tolerance, so that a finished tween lands on its target value. A bare
        // formula may miss: expoIn is 2^-5 = 0.03125 at 0.5, and the same power at 0 would give
        // 2^-10, about 0.00098, not 0.
        EXPECT_EQ(c.f(0.0), 0.0) << c.name;
        EXPECT_EQ(c.f(1.0), 1.0) << c.name;
    }
}

TEST(Ease, MiddleValuesFollowEachFamilysCurve) {
    // Many rows follow from one another. Out mirrors in: quadOut(0.5) = 1 - quadIn(0.5) = 0.75.
    // In-out plays in at half size, then out: quadInOut(0.25) = quadIn(0.5) / 2 = 0.125 and
    // quadInOut(0.75) = 1 - 0.125. Back and elastic do not halve this way, since backIn(0.5) / 2
    // is about -0.044 and not -0.0997, so their in-out rows need values of their own.
    const std::vector<Point> points = {
        {"linear", Ease::linear, 0.25, 0.25},
        {"quadIn", Ease::quadIn, 0.5, 0.25},
        {"quadOut", Ease::quadOut, 0.5, 0.75},
        {"quadInOut", Ease::quadInOut, 0.25, 0.125},
        {"quadInOut", Ease::quadInOut, 0.75, 0.875},
        {"cubicIn", Ease::cubicIn, 0.5, 0.125},
        {"cubicOut", Ease::cubicOut, 0.5, 0.875},
        {"cubicInOut", Ease::cubicInOut, 0.25, 0.0625},
        {"quartIn", Ease::quartIn, 0.5, 0.0625},
        {"quartOut", Ease::quartOut, 0.5, 0.9375},
        {"quartInOut", Ease::quartInOut, 0.75, 0.96875},
        {"quintIn", Ease::quintIn, 0.5, 0.03125},
        {"quintOut", Ease::quintOut, 0.5, 0.96875},
        {"quintInOut", Ease::quintInOut, 0.5, 0.5},
        {"sineIn", Ease::sineIn, 0.5, 0.2928932188134524},
        {"sineOut", Ease::sineOut, 0.5, 0.7071067811865475},
        {"sineInOut", Ease::sineInOut, 0.25, 0.1464466094067262},
        {"expoIn", Ease::expoIn, 0.5, 0.03125},
        {"expoOut", Ease::expoOut, 0.5, 0.96875},
        {"expoInOut", Ease::expoInOut, 0.25, 0.015625},
        // Back dips below 0 before it leaves and passes 1 before it settles.
        {"backIn", Ease::backIn, 0.5, -0.0876975},
        {"backOut", Ease::backOut, 0.5, 1.0876975},
        {"backInOut", Ease::backInOut, 0.25, -0.09968184375},
        {"backInOutWith3", Ease::backInOutWith(3.0), 0.25, -0.2234375},
        {"bounceOut", Ease::bounceOut, 0.5, 0.765625},
        {"bounceIn", Ease::bounceIn, 0.5, 0.234375},
        {"bounceInOut", Ease::bounceInOut, 0.25, 0.1171875},
        {"elasticOut", Ease::elasticOut, 0.1, 1.25},
        {"elasticOut", Ease::elasticOut, 0.5, 1.015625},
        {"elasticIn", Ease::elasticIn, 0.5, -0.015625},
        {"elasticInOut", Ease::elasticInOut, 0.25, 0.011969444423734025},
        {"elasticInOut", Ease::elasticInOut, 0.75, 0.988030555576266},
        {"elasticOutWith", Ease::elasticOutWith(2.0, 0.5), 0.1, 1.6691306063588582},
    };
    // The tolerance allows for rounding in sines and powers.
    for (const auto& p : points)
        EXPECT_NEAR(p.f(p.t), p.expected, 1e-12) << p.name << " " << p.t;
}

TEST(Ease, LargerBackOvershootSwingsFurtherPastTheEnd) {
    // At 0.6 both curves have already passed 1, so the larger value is the one that swings
    // further.
    EXPECT_GT(Ease::backOutWith(3.0)(0.6), Ease::backOut(0.6));
    EXPECT_GT(Ease::backOut(0.6), 1.0);
}
