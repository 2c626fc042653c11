/*
 * Checks the pop effect on a virtual clock, so a half-second tween is stepped to chosen moments
 * without real waiting. One test follows an object on a stage from a tenth of its scale to its
 * final size, place, pivot and alpha; the other lets the object go before the tween has run and
 * expects no callback.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/utils/fx/PopFX.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/RunLoop.h"

using hidden_objects::utils::fx::PopFX;

TEST(PopFX, EndStatesFromTheCentreAndFromTheCorner) {
    platform::runtime::RunLoop loop(std::make_shared<platform::runtime::VirtualClock>());
    struct {
        bool fromCentre;
        double startAlpha;
        // For a 41 x 30 object the centre 20.5, 15 becomes the pivot, while the position moves by
        // the whole parts 20 and 15: from 10, 5 to 30, 20.
        double x, y, pivotX, pivotY;
    } cases[] = {{true, 0, 10 + 20, 5 + 15, 20.5, 15}, {false, 1, 10, 5, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromCentre);
        // On a stage: the pop's tween is bound to the object and waits while it is off one.
        platform::gpu::Stage parent(100, 100);
        auto mc = std::make_shared<platform::gpu::Quad>(41.6, 30.7);  // popped to 41 x 30
        parent.addChild(mc);
        mc->setX(10);
        mc->setY(5);
        mc->setAlpha(c.startAlpha);
        int finished = 0;
        PopFX(
            mc, 0.5, [&] { ++finished; }, c.fromCentre);
        EXPECT_NEAR(mc->scaleX(), 0.1, 1e-9);
        loop.runFor(250);
        EXPECT_EQ(finished, 0);
        // 250 and 300 make 550 ms, just past the 500 ms of the pop.
        loop.runFor(300);
        EXPECT_EQ(finished, 1);
        EXPECT_NEAR(mc->width(), 41, 1e-9);
        EXPECT_NEAR(mc->height(), 30, 1e-9);
        EXPECT_DOUBLE_EQ(mc->alpha(), 1);
        EXPECT_DOUBLE_EQ(mc->x(), c.x);
        EXPECT_DOUBLE_EQ(mc->y(), c.y);
        EXPECT_NEAR(mc->pivotX(), c.pivotX, 1e-9);
        EXPECT_NEAR(mc->pivotY(), c.pivotY, 1e-9);
    }
}

TEST(PopFX, AnObjectThatGoesEndsThePopQuietly) {
    platform::runtime::RunLoop loop(std::make_shared<platform::runtime::VirtualClock>());
    int finished = 0;
    {
        auto mc = std::make_shared<platform::gpu::Quad>(40, 30);
        PopFX(mc, 0.5, [&] { ++finished; });
    }
    loop.runFor(600);
    EXPECT_EQ(finished, 0);
}
