/*
 * Checks the short-lived effects of a level: the score pop-up, the penalty picture and the intro
 * and outro banner. The fixture hangs a container with one white square on the root, and that
 * square is the target the pop-ups are placed against. A test starts an effect, moves time on with
 * runSeconds and reads the display objects again, so the order of start, wait and check matters.
 * The score picture cache and its scale are static and are therefore reset for each test.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/ui/effects/IntroOutroAnim.h"
#include "game/hidden_objects/ui/effects/PenaltyPoint.h"
#include "game/hidden_objects/ui/effects/PowerUp.h"
#include "level/LevelFixture.h"
#include "platform/gpu/display/Quad.h"

namespace hidden_objects::testing_support {
namespace {

using ui::effects::IntroOutroAnim;
using ui::effects::PenaltyPoint;
using ui::effects::PowerUp;

struct EffectsTest : LevelFixture {
    EffectsTest() {
        container = std::make_shared<platform::gpu::Sprite>();
        root().addChild(container);
        target = std::make_shared<platform::gpu::Quad>(40, 40, 0xFFFFFF);
        target->setX(200);
        target->setY(300);
        container->addChild(target);
        // The cache and the scale outlive a test. Without these two resets a picture drawn by an
        // earlier test could be reused, and the draw counts would depend on test order.
        PowerUp::releaseCache();
        PowerUp::containerScale = 1;
    }
    std::shared_ptr<platform::gpu::Sprite> container;
    std::shared_ptr<platform::gpu::Quad> target;
};

TEST_F(EffectsTest, TheScorePictureIsDrawnAgainOnlyForAnotherValueOrSize) {
    // The counter is static too, so the test compares with its starting value instead of expecting
    // absolute numbers.
    const int before = PowerUp::drawCount();
    PowerUp(*container, 100, *target, 46);
    PowerUp(*container, 100, *target, 46);
    EXPECT_EQ(PowerUp::drawCount(), before + 1);
    PowerUp(*container, 200, *target, 46);
    EXPECT_EQ(PowerUp::drawCount(), before + 2);
    PowerUp(*container, 200, *target, 92);
    EXPECT_EQ(PowerUp::drawCount(), before + 3);
    // Value and size stay at 200 and 92, so the fourth drawing comes from the changed container
    // scale alone.
    PowerUp::containerScale = 2;
    PowerUp(*container, 200, *target, 92);
    EXPECT_EQ(PowerUp::drawCount(), before + 4);
}

TEST_F(EffectsTest, AScorePopUpRisesFadesAndGoesAfterThreeSeconds) {
    PowerUp(*container, 100, *target, 46);
    auto* pop = container->getChildByName("powerUp");
    ASSERT_NE(pop, nullptr);
    // Its top starts 1.7 cells above the target's centre.
    EXPECT_DOUBLE_EQ(pop->y(), 300 - 1.7 * 46);
    runSeconds(1.5);
    EXPECT_LT(pop->alpha(), 1);
    EXPECT_LT(pop->y(), 300 - 1.7 * 46);
    // 1.5 s and 1.6 s make 3.1 s, just past the end of the pop-up.
    runSeconds(1.6);
    EXPECT_EQ(container->getChildByName("powerUp"), nullptr);
}

TEST_F(EffectsTest, ThePenaltyKeepsItsSizeOnScreenAndRisesFromTheTappedPoint) {
    // With scale 2 and offset (10, 20), the stage point (110, 220) is (50, 100) inside the
    // container. An image scale of 0.5 cancels the container's 2, which keeps the size on screen.
    container->setScale(2);
    container->setX(10);
    container->setY(20);
    PenaltyPoint penalty(container, 46, 50);
    ASSERT_FALSE(penalty.image()->visible());
    penalty.showPenalty({110, 220});
    const auto* img = penalty.image();
    EXPECT_TRUE(img->visible());
    EXPECT_DOUBLE_EQ(img->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(img->x() + img->width() / 2, 50);
    EXPECT_NEAR(img->y() + img->height(), 100, 1);
    // A second penalty restarts the one picture at the new point.
    runSeconds(1);
    // (210, 420) becomes x = (210 - 10) / 2 = 100 in the container. The full alpha shows that the
    // fade begins anew.
    penalty.showPenalty({210, 420});
    EXPECT_DOUBLE_EQ(img->alpha(), 1);
    EXPECT_DOUBLE_EQ(img->x() + img->width() / 2, 100);
    runSeconds(3.1);
    EXPECT_FALSE(img->visible());
}

TEST_F(EffectsTest, ABannerEntersFromOffScreenAndCallsBackOnceAtItsEnd) {
    int calls = 0;
    auto banner = std::make_shared<IntroOutroAnim>(
        "All items found! And a much longer caption than usual", [&calls] { ++calls; },
        IntroOutroAnim::TYPE_SUCCESS);
    root().addChild(banner);
    ASSERT_NE(banner->caption(), nullptr);
    EXPECT_DOUBLE_EQ(banner->caption()->x(), -banner->caption()->width());
    runSeconds(2.6);
    EXPECT_EQ(calls, 0);
    runSeconds(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(banner->parent(), nullptr);
    runSeconds(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(EffectsTest, ABannerTakenOffBeforeItsEndCallsNothing) {
    int calls = 0;
    auto banner = std::make_shared<IntroOutroAnim>(
        "Time is up!", [&calls] { ++calls; }, IntroOutroAnim::TYPE_TIME_OUT);
    root().addChild(banner);
    runSeconds(1);
    // Removal after 1 s, before the callback is due, has to cancel it; the 3 s that follow would
    // otherwise let it fire.
    banner->removeFromParent();
    runSeconds(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace hidden_objects::testing_support
