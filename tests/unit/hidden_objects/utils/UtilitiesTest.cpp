/*
 * Checks the small helpers for arrays, numbers and Bezier curves. Random results are tested either
 * by properties that hold for whatever order comes out, or by replacing the random source with a
 * fixed number. That source is shared by the whole process, so a test that replaces it has to put
 * the default back.
 */
#include <gtest/gtest.h>

#include "hidden_objects/utils/ArrayUtils.h"
#include "hidden_objects/utils/BezierSegment.h"
#include "hidden_objects/utils/NumberUtils.h"

using namespace hidden_objects::utils;
using platform::runtime::Random;

TEST(ArrayUtils, RemoveItemRemovesEveryOccurrence) {
    std::vector<std::string> a{"x", "key", "key", "y", "key"};
    EXPECT_EQ(ArrayUtils::removeItem(a, std::string("key")), 3u);
    EXPECT_EQ(a, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(ArrayUtils::removeItem(a, std::string("absent")), 0u);
}

TEST(ArrayUtils, RandomizeKeepsTheInputAndEveryElement) {
    Random::seed(3);
    // The empty and the one-element list have just one possible order and must pass through
    // unchanged.
    for (std::vector<int> in : {std::vector<int>{}, {7}, {1, 2, 3, 4, 5, 6}}) {
        auto before = in;
        auto out = ArrayUtils::randomize(in);
        EXPECT_EQ(in, before);
        std::sort(out.begin(), out.end());
        EXPECT_EQ(out, before);
    }
}

TEST(ArrayUtils, ShuffleMovesEveryElementAndRandomElementsRefusesTooFew) {
    Random::seed(5);
    std::vector<int> in{0, 1, 2, 3, 4, 5, 6, 7};
    auto out = ArrayUtils::shuffle(in);
    // Unlike randomize, shuffle may leave no element at its old index.
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_NE(out[i], in[i]);
    EXPECT_EQ(ArrayUtils::getRandomElements(in, 3).size(), 3u);
    EXPECT_THROW(ArrayUtils::getRandomElements(in, 9), std::length_error);
}

TEST(ArrayUtils, RecordLookups) {
    using platform::value::Value;
    Value a, b;
    a.set("name", "key");
    a.set("kind", "tool");
    b.set("name", "clock");
    b.set("kind", "tool");
    platform::value::List list{a, b};
    Value want;
    want.set("kind", "tool");
    want.set("name", "clock");
    // Every key must match here, so the shared kind is not enough and b is found by its name; with
    // any key, both records match.
    EXPECT_EQ(ArrayUtils::getItemByKeys(list, want), b);
    EXPECT_EQ(ArrayUtils::getItemsByAnyKey(list, want).size(), 2u);
    EXPECT_EQ(ArrayUtils::getValuesByKey(list, "name").size(), 2u);
    EXPECT_TRUE(ArrayUtils::getItemByKey(list, "name", Value("violin")).isNull());
}

TEST(NumberUtils, RandomIntegerWithinRangeCoversBothEnds) {
    // The values on either side of 0.5 show that both ends of the range get an equal half.
    for (double r : {0.0, 0.4999, 0.5, 0.9999}) {
        Random::setSource([r] { return r; });
        EXPECT_EQ(NumberUtils::randomIntegerWithinRange(0, 1), r < 0.5 ? 0 : 1);
        EXPECT_EQ(NumberUtils::randomIntegerWithinRange(5, 5), 5);
    }
    Random::setSource(nullptr);
    EXPECT_EQ(NumberUtils::round(7, 5), 5);
    // 7.5 lies halfway between 5 and 10 and goes up.
    EXPECT_EQ(NumberUtils::round(7.5, 5), 10);
    EXPECT_EQ(NumberUtils::ceil(6, std::nan("")), 6);
    EXPECT_EQ(NumberUtils::getFileExtension("a/b/Pic.PNG"), "png");
    EXPECT_TRUE(NumberUtils::isEven(-2));
    EXPECT_NE(NumberUtils::getUnique(), NumberUtils::getUnique());
}

TEST(BezierSegment, EndPointsAndStraightLines) {
    BezierSegment s({0, 0}, {1, 2}, {2, 4}, {3, 6});
    EXPECT_EQ(s.getValue(0), (platform::gpu::Point{0, 0}));
    EXPECT_EQ(s.getValue(1), (platform::gpu::Point{3, 6}));
    // The control points all lie on y = 2x, so the curve stays on that line, even for t outside 0
    // to 1.
    for (double t : {-0.5, 0.1, 0.33, 0.9, 1.4}) {
        auto p = s.getValue(t);
        EXPECT_NEAR(p.y, 2 * p.x, 1e-9) << t;
    }
    EXPECT_NEAR(s.getYForX(1.5), 3, 1e-9);
    EXPECT_EQ(BezierSegment::getQuadraticRoots(1, 0, -4), (std::vector<double>{-2, 2}));
    // This is (x - 1)(x - 2)(x - 3) multiplied out; the roots are sorted because their order is
    // not part of the check.
    auto roots = BezierSegment::getCubicRoots(1, -6, 11, -6);
    std::sort(roots.begin(), roots.end());
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_NEAR(roots[0], 1, 1e-9);
    EXPECT_NEAR(roots[2], 3, 1e-9);
}
