/*
 * Checks the items placed in a scene: where their pictures land, how their type is settled, and
 * how the ghost, hint, found and fade-out animations run. Pictures are registered first, then an
 * item is made, which puts its picture into the shared container. The tests step the virtual clock
 * and read the picture's alpha, rotation and presence in the container.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/hidden_objects/ui/level/SceneItem.h"

namespace hidden_objects::ui::level {
namespace {

struct SceneItemTest : testing_support::LevelFixture {
    // The scene number matters for the foreground, whose texture is named after it: scene 17 uses
    // "fg17".
    std::shared_ptr<SceneItem> make(const std::string& name, double x, double y,
                                    const std::string& type = "normal", int factor = 1,
                                    int scene = 0) {
        return std::make_shared<SceneItem>(nullptr, container, nullptr, factor, name, x, y, type,
                                           false, scene);
    }
    // This initialiser runs after the LevelFixture constructor, so the display and its root
    // already exist.
    std::shared_ptr<platform::gpu::Sprite> container = [this] {
        auto c = std::make_shared<platform::gpu::Sprite>();
        root().addChild(c);
        return c;
    }();
};

TEST_F(SceneItemTest, PlacesThePicturesCornerInContainerUnitsOfTheFactor) {
    addPicture("Cup", 40, 30);
    for (int factor : {1, 2}) {
        auto cup = make("Cup", 810, 956, "normal", factor);
        auto b = cup->gfx->getBounds(container.get());
        // Positions are given in units twice as fine as the container's at factor 1: 810, 956
        // lands at 405, 478 there, and at 1620, 1912 for factor 2.
        const double corner = factor == 1 ? 0.5 : 2;
        EXPECT_DOUBLE_EQ(b.x, int(810 * corner)) << factor;
        EXPECT_DOUBLE_EQ(b.y, int(956 * corner)) << factor;
        EXPECT_DOUBLE_EQ(b.width, 40 * factor);
        EXPECT_EQ(cup->gfx->name(), "Cup");
        EXPECT_FALSE(cup->gfx->touchable());
        ASSERT_NE(cup->textureMask, nullptr);
        EXPECT_DOUBLE_EQ(cup->textureMask->scaleX(), factor);
    }
}

TEST_F(SceneItemTest, TypesAreFixedAndTheForegroundComesFromItsOwnTexture) {
    addPicture("Cup", 10, 10);
    addPicture("fg17", 480, 720);
    EXPECT_EQ(make("Cup", 0, 0, "normal ")->itemType, SceneItem::ITEM_TYPE_NORMAL);
    // The name decides here: "Foreground_back" becomes a foreground although its type says normal.
    auto fg = make("Foreground_back", 0, 0, "normal", 1, 17);
    EXPECT_EQ(fg->itemType, SceneItem::ITEM_TYPE_FOREGROUND);
    EXPECT_FALSE(fg->missingTexture);
    EXPECT_DOUBLE_EQ(fg->gfx->width(), 480);

    auto noForeground = make("Foreground_back", 0, 0, "foreground", 1, 3);
    auto noPicture = make("Ghost of nothing", 0, 0);
    for (auto& item : {noForeground, noPicture}) {
        EXPECT_TRUE(item->missingTexture);
        EXPECT_EQ(item->gfx, nullptr);
        // With gfx null, each of these calls must simply do nothing.
        item->showHint();
        item->fadeOut();
        item->onFound();
    }
    // Only Cup and fg17 are there; items without a picture add nothing. Cup's item is already
    // destroyed, but the container still holds its picture.
    EXPECT_EQ(container->numChildren(), 2);
}

TEST_F(SceneItemTest, AGhostStaysInvisibleForFiveSecondsAndThenBlinks) {
    addPicture("Ghost", 10, 10);
    auto ghost = make("Ghost", 0, 0, SceneItem::ITEM_TYPE_GHOST);
    runSeconds(4.9);
    EXPECT_EQ(ghost->gfx->alpha(), 0);
    runSeconds(8.2);  // the longest wait and the whole fade in
    EXPECT_DOUBLE_EQ(ghost->gfx->alpha(), 1);
    // Once found, the ghost must stay fully visible; 30 seconds is long enough for a blink still
    // running to show.
    ghost->onFound();
    runSeconds(30);
    EXPECT_DOUBLE_EQ(ghost->gfx->alpha(), 1);
}

TEST_F(SceneItemTest, TheHintWobbleEndsUprightAndAFindStopsItAtOnce) {
    addPicture("Cup", 10, 10);
    auto cup = make("Cup", 0, 0);
    cup->showHint();
    // 1.3 seconds falls inside the wobble, and 2.9 in total is past its end.
    runSeconds(1.3);
    EXPECT_NE(cup->gfx->rotation(), 0);
    runSeconds(1.6);
    EXPECT_NEAR(cup->gfx->rotation(), 0, 1e-9);
    EXPECT_NEAR(cup->gfx->alpha(), 1, 1e-9);

    cup->showHint();
    runSeconds(0.3);
    cup->onFound();
    EXPECT_EQ(cup->gfx->rotation(), 0);
    // A find sets the rotation back to 0 but leaves the alpha where the hint had it. The exact
    // comparison a second later shows that nothing is still animating either value.
    const double alpha = cup->gfx->alpha();
    runSeconds(1);
    EXPECT_EQ(cup->gfx->rotation(), 0);
    EXPECT_EQ(cup->gfx->alpha(), alpha);
}

TEST_F(SceneItemTest, FadingOutTakesTheCompanionAndThenThePicture) {
    addPicture("Cup", 10, 10);
    addPicture("Cup_back", 10, 10);
    // The companion is found by name, the item's own plus "_back". It leaves at once, while the
    // cup itself is still there after 0.5 seconds and gone by 0.9.
    auto back = make("Cup_back", 0, 0, "background");
    auto cup = make("Cup", 0, 0);
    ASSERT_EQ(container->numChildren(), 2);
    cup->fadeOut();
    EXPECT_EQ(container->getChildByName("Cup_back"), nullptr);
    runSeconds(0.5);
    EXPECT_NE(container->getChildByName("Cup"), nullptr);
    runSeconds(0.4);
    EXPECT_EQ(container->numChildren(), 0);
}

}  // namespace
}  // namespace hidden_objects::ui::level
