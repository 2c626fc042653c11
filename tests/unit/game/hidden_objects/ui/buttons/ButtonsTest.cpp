/*
 * Checks how the game's buttons react to taps, when they stay silent, how their sizes follow the
 * scale and when their textures are released. Most tests put a button on the stage of the running
 * game, tap it and count both the callback's calls and the recorded clicks. The scale, the
 * colours, the token balance and the list of textures to sweep are static, so tests that change
 * the scale or a colour put the old value back at the end.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/ui/ShadowTextField.h"
#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/ui/buttons/SimpleButton.h"
#include "game/hidden_objects/ui/buttons/TokensButton.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/Garbage.h"
#include "platform/gpu/texture/TextureSource.h"
#include "ui/UiFixture.h"

namespace hidden_objects::ui::buttons {
namespace {

using testing_support::UiFixture;

struct ButtonsTest : UiFixture {
    template <class T>
    std::shared_ptr<T> onStage(std::shared_ptr<T> button, double x = 100, double y = 100) {
        button->setX(x);
        button->setY(y);
        stage().addChild(button);
        return button;
    }
};

TEST_F(ButtonsTest, AOnePressMenuButtonActsOnceThenIsSilentAtHalfOpacity) {
    int pressed = 0;
    auto b = onStage(std::make_shared<MenuButton>(
        200, 60, "Quit", 0, [&] { ++pressed; }, false, true));
    tap(*b);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(played("click"), 1);
    EXPECT_FALSE(b->enabled());
    EXPECT_EQ(b->alpha(), MenuButton::DISABLED_ALPHA);
    tap(*b);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(played("click"), 1);
    // Enabled again first, so that the silence that follows can come only from clean and not from
    // the disabled state.
    b->setEnabled(true);
    b->clean();
    tap(*b);
    EXPECT_EQ(pressed, 1) << "a cleaned button hears no press";
}

TEST_F(ButtonsTest, AMenuButtonWithoutASizeTakesTheConfiguredLabelSize) {
    auto b = std::make_shared<MenuButton>(200, 60, "Cancel", 0, nullptr);
    // A size of 0 selects the configured one, multiplied by the scale, while a given size such as
    // 17 is used as it is.
    EXPECT_DOUBLE_EQ(b->labelSize(), 8 * Config::getInstance().overlayButtonLabel * Engine::SCALE);
    EXPECT_DOUBLE_EQ(std::make_shared<MenuButton>(200, 60, "x", 17, nullptr)->labelSize(), 17);
}

TEST_F(ButtonsTest, ADisabledIconButtonShowsItsPressedGlyphButDoesNothing) {
    int pressed = 0;
    auto b = onStage(std::make_shared<IconButton>(42, IconButton::CLOSE, [&] { ++pressed; }));
    tap(*b);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(played("click"), 1);
    // On this button enabled is a plain field, unlike the setter of the menu button.
    b->enabled = false;
    tap(*b);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(played("click"), 1);
}

TEST_F(ButtonsTest, AnIconButtonsOffsetsAndOutlineFollowTheScale) {
    // Kept so that the static scale can be put back for the tests that follow.
    const double scale = Engine::SCALE;
    Engine::SCALE = 2;
    auto b = std::make_shared<IconButton>(40, IconButton::BACK, nullptr);
    // The offsets are 1 and 2 and the outline 3, each times the scale of 2.
    EXPECT_EQ(b->shadowOffsetX, 2);
    EXPECT_EQ(b->shadowOffsetY, 4);
    EXPECT_EQ(b->outlineSize, 6);
    EXPECT_EQ(b->upTexture()->width(), b->downTexture()->width());
    Engine::SCALE = scale;
}

TEST_F(ButtonsTest, IconButtonPicturesGoWithTheSweepOrWithDestroy) {
    // Sweeps what the start left behind, so that the size read next is a steady base for the
    // comparisons.
    utils::Garbage::empty();
    const size_t shown = utils::Garbage::size();  // the background on screen stays listed
    auto swept = std::make_shared<IconButton>(40, IconButton::CLOSE, nullptr);
    EXPECT_GT(utils::Garbage::size(), shown);
    utils::Garbage::empty();
    EXPECT_TRUE(swept->upTexture()->source()->disposed());
    // With false as the last argument the pictures stay off the sweep list, so the size does not
    // change and destroy has to release them.
    auto owned = std::make_shared<IconButton>(40, IconButton::CLOSE, nullptr, false);
    EXPECT_EQ(utils::Garbage::size(), shown);
    owned->destroy();
    EXPECT_TRUE(owned->upTexture()->source()->disposed());
    EXPECT_TRUE(owned->downTexture()->source()->disposed());
}

TEST_F(ButtonsTest, ASimpleButtonsPicturesAreReleasedWithIt) {
    int pressed = 0;
    auto b = onStage(std::make_shared<SimpleButton>(120, 50, "Hint", 20, [&] { ++pressed; }));
    tap(*b);
    EXPECT_EQ(pressed, 1);
    // A weak pointer watches the texture without keeping it alive, which a shared one would do and
    // so spoil the check.
    std::weak_ptr<platform::gpu::TextureSource> up;
    for (const auto& child : b->children())
        if (auto* inner = dynamic_cast<platform::gpu::ui::Button*>(child.get()))
            up = inner->upState()->source();
    // Guards the last check, which would pass for nothing if no inner button had been found.
    ASSERT_FALSE(up.expired());
    b->setEnabled(false);
    tap(*b);
    EXPECT_EQ(pressed, 1);
    // The stage and the local pointer both hold the button, so both have to let go before its
    // pictures can be released.
    b->removeFromParent(true);
    b.reset();
    EXPECT_TRUE(up.expired() || up.lock()->disposed());
}

TEST_F(ButtonsTest, ASimpleButtonOnBlackHasABlackShadow) {
    const uint32_t face = colors::ColorScheme::hint_button_bg_color;
    // The face colour is read when a button is built, so it is set before the button is made and
    // restored afterwards.
    colors::ColorScheme::hint_button_bg_color = 0x000000;
    EXPECT_EQ(std::make_shared<SimpleButton>(100, 40, "x", 20, nullptr)->shadowColor(), 0u);
    colors::ColorScheme::hint_button_bg_color = face;
}

TEST_F(ButtonsTest, ATokensButtonFollowsTheBalanceOnlyWhileOnTheStage) {
    Root::setNumTokens(120);
    int pressed = 0;
    auto b = onStage(std::make_shared<TokensButton>([&] { ++pressed; }), 0, 0);
    EXPECT_EQ(b->coinCounter().amount(), 120);
    Root::setNumTokens(150);
    EXPECT_EQ(b->coinCounter().amount(), 150);
    auto kept = b;
    // Once off the stage the button no longer follows the balance: it falls to 10, and the counter
    // still shows 150.
    b->removeFromParent();
    Root::setNumTokens(10);
    EXPECT_EQ(kept->coinCounter().amount(), 150);
}

TEST_F(ButtonsTest, ATapOnTheTokensButtonsCounterActsAsATapOnThePill) {
    int pressed = 0;
    auto b = onStage(std::make_shared<TokensButton>([&] { ++pressed; }), 0, 0);
    auto c = b->coinCounter().getBounds(nullptr);
    // The point is taken from the counter's own bounds, so the tap lands on the counter, and one
    // press with one click shows that it is not handled twice.
    tapAt(c.x + c.width * 0.3, c.y + c.height / 2);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(played("click"), 1);
}

TEST_F(ButtonsTest, AShadowTextKeepsItsShadowOffsetInWholePixelsAndAlignsBothLabels) {
    const double scale = Engine::SCALE;
    Engine::SCALE = 1.5;
    platform::gpu::Sprite box;
    ShadowTextField field(box, 200, 10, 20, "120", 30, true);
    // At scale 1.5 the shadow is 1.5 to the right, cut to 1, and 3 down.
    EXPECT_EQ(field.txtShadow->x() - field.txt->x(), 1);
    EXPECT_EQ(field.txtShadow->y() - field.txt->y(), 3);
    // Moving the field moves both labels and keeps the whole pixel between them, so 33 puts the
    // shadow at 34.
    field.setX(33);
    EXPECT_EQ(field.txt->x(), 33);
    EXPECT_EQ(field.txtShadow->x(), 34);
    EXPECT_EQ(box.getChildIndex(field.txtShadow.get()), 0) << "the shadow lies under the text";
    field.setAlign("center", "bottom");
    for (auto* label : {field.txt.get(), field.txtShadow.get()}) {
        EXPECT_EQ(label->format().hAlign, platform::gpu::text::HAlign::Center);
        EXPECT_EQ(label->format().vAlign, platform::gpu::text::VAlign::Bottom);
    }
    field.setText("150");
    EXPECT_EQ(field.txtShadow->text(), "150");
    Engine::SCALE = scale;
}

}  // namespace
}  // namespace hidden_objects::ui::buttons
