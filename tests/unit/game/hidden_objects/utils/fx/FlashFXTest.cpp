/*
 * Follows a FlashFX from its first, brightest moment to its end on a virtual clock. Creating one
 * puts a colour filter on the object and starts a tween; the tween alone keeps the flash alive, so
 * the tests watch it through a weak pointer. They cover the normal end, an end that cuts off a
 * running PopFX, and an object destroyed halfway.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/utils/fx/FlashFX.h"
#include "game/hidden_objects/utils/fx/PopFX.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/RunLoop.h"

using hidden_objects::utils::fx::FlashFX;
using hidden_objects::utils::fx::PopFX;
using platform::gpu::ColorMatrixFilter;

namespace {

// The brightness offsets of red, green and blue.
std::array<float, 3> offsets(const ColorMatrixFilter& f) {
    // The matrix has rows of five values, and the last of each row is the offset added to that
    // channel.
    return {f.matrix()[4], f.matrix()[9], f.matrix()[14]};
}

}  // namespace

TEST(FlashFX, StartsBrightestAndEndsWithItsOwnColoursRotated) {
    platform::runtime::RunLoop loop(std::make_shared<platform::runtime::VirtualClock>());
    // On a stage: the flash's tween is bound to the object and waits while it is off one.
    platform::gpu::Stage stage(100, 100);
    for (double hue : {0.0, 0.5}) {
        SCOPED_TRACE(hue);
        auto mc = std::make_shared<platform::gpu::Quad>(10, 10);
        stage.addChild(mc);
        int finished = 0;
        // The returned shared pointer is gone at the end of this statement, as only a weak one is
        // kept.
        std::weak_ptr<FlashFX> flash = FlashFX::create(
            mc, 0.5, 1, [&] { ++finished; }, hue);
        ASSERT_FALSE(flash.expired());  // the tween holds it
        auto* filter = dynamic_cast<ColorMatrixFilter*>(mc->filter().get());
        ASSERT_NE(filter, nullptr);
        for (float o : offsets(*filter))
            EXPECT_FLOAT_EQ(o, 1);
        loop.runFor(600);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(flash.expired());
        // The filter stays on the object after the flash and must be the same one, which also
        // shows that the raw pointer is still valid.
        ASSERT_EQ(mc->filter().get(), filter);
        for (float o : offsets(*filter))
            EXPECT_FLOAT_EQ(o, 0);
        // The expected end state is a fresh filter with nothing but the hue applied; the flash's
        // brightness must leave no trace in the matrix.
        ColorMatrixFilter rotated;
        rotated.adjustHue(hue);
        EXPECT_EQ(filter->matrix(), rotated.matrix());
    }
}

TEST(FlashFX, EndingStopsAPopInOfTheSameObject) {
    platform::runtime::RunLoop loop(std::make_shared<platform::runtime::VirtualClock>());
    platform::gpu::Stage parent(100, 100);
    auto mc = std::make_shared<platform::gpu::Quad>(40, 40);
    parent.addChild(mc);
    int popped = 0;
    PopFX(mc, 1.0, [&] { ++popped; });
    FlashFX::create(mc, 0.3);
    // The flash ends at 300 ms, well before the pop's full second. The later run goes past that
    // second, so a pop still running would have called back and changed the scale.
    loop.runFor(400);
    const double stoppedAt = mc->scaleX();
    EXPECT_LT(stoppedAt, 1.2);
    loop.runFor(1000);
    EXPECT_EQ(popped, 0);
    EXPECT_DOUBLE_EQ(mc->scaleX(), stoppedAt);
}

TEST(FlashFX, AnObjectThatGoesEndsTheFlashQuietly) {
    platform::runtime::RunLoop loop(std::make_shared<platform::runtime::VirtualClock>());
    int finished = 0;
    std::weak_ptr<FlashFX> flash;
    {
        auto mc = std::make_shared<platform::gpu::Quad>(10, 10);
        // The object is destroyed at the end of this block, before any frame has run. The flash
        // must then let go of itself without calling the finish callback.
        flash = FlashFX::create(mc, 0.5, 0.9, [&] { ++finished; });
    }
    loop.runFor(600);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(flash.expired());
}
