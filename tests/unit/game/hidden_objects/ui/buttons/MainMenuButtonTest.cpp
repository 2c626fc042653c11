/*
 * Builds menu buttons on a test stage and checks how they answer presses, locking and the golden
 * shimmer. Pressing reports the button's id into a list the fixture holds, so the tests can
 * compare what acted and when. Effects are timed on the fixture's virtual loop: nothing moves
 * until runFor advances it, which lets a test look at the state before, during and after an
 * effect. The hue shift lives in the shared Config, so a test that needs one sets it before
 * building its button.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/ui/buttons/MainMenuButton.h"
#include "platform/tween/TweenClock.h"
#include "ui/UiFixture.h"

namespace hidden_objects::ui::buttons {
namespace {

using testing_support::UiFixture;

constexpr const char* kIcon = "piece0/diamond0006";
constexpr const char* kAux = "piece0/diamond0013";

struct MainMenuButtonTest : UiFixture {
    std::shared_ptr<MainMenuButton> make(std::string id, std::string type = "regular",
                                         bool locked = false, std::string icon = "",
                                         std::string aux = "") {
        auto b = std::make_shared<MainMenuButton>(
            40, 100, "<span class='regular'>Play</span>",
            [this](MainMenuButton& pressed) { actions.push_back(pressed.id); }, id, type, locked,
            icon, aux);
        stage().addChild(b);
        return b;
    }
    std::vector<std::string> actions;
};

TEST_F(MainMenuButtonTest, APressFlashesTheSkinThenActsOncePerPress) {
    auto b = make("play");
    tap(*b);
    EXPECT_TRUE(actions.empty()) << "the flash runs first";
    EXPECT_NE(b->skin()->filter(), nullptr);
    // This tap comes while the first flash is still running, because the loop has not advanced.
    // Neither press may be swallowed, so the 600 ms below must yield two actions and two clicks.
    tap(*b);
    loop.runFor(600);
    EXPECT_EQ(actions, (std::vector<std::string>{"play", "play"}));
    EXPECT_EQ(played("click"), 2);
}

TEST_F(MainMenuButtonTest, ALockedButtonActsAtOnceOnAGreyedSkinWithoutAFlash) {
    // A non-zero shift is needed here: with 0, a skin that was wrongly rotated would have the same
    // matrix as the plain grey one.
    Config::getInstance().main_menu_hue_shift = 0.3;
    auto b = make("hard", "difficulty", true, kIcon);
    auto resting = b->skin()->filter();
    ASSERT_NE(resting, nullptr);
    auto grey = std::make_shared<platform::gpu::ColorMatrixFilter>();
    grey->adjustSaturation(-0.9);
    EXPECT_EQ(std::static_pointer_cast<platform::gpu::ColorMatrixFilter>(resting)->matrix(),
              grey->matrix())
        << "no hue rotation on a locked skin";
    tap(*b);
    EXPECT_EQ(actions, std::vector<std::string>{"hard"});
    EXPECT_EQ(b->skin()->filter(), resting) << "no flash";
    Config::getInstance().main_menu_hue_shift = 0;
}

TEST_F(MainMenuButtonTest, ALockedDifficultyIconDimsOnlyUnderItsExtraImage) {
    auto plain = make("a", "difficulty", true, kIcon);
    ASSERT_NE(plain->icon(), nullptr);
    EXPECT_EQ(plain->icon()->alpha(), 1);
    auto marked = make("b", "difficulty", true, kIcon, kAux);
    EXPECT_EQ(marked->icon()->alpha(), 0.5);
    ASSERT_NE(marked->auxIcon(), nullptr);
    // Compares right edges, x plus width, so the extra image must end flush with the icon even
    // when their widths differ.
    EXPECT_NEAR(marked->auxIcon()->x() + marked->auxIcon()->width(),
                marked->icon()->x() + marked->icon()->width(), 1e-9);
}

TEST_F(MainMenuButtonTest, OnlyAnUnlockedDailyRewardButtonShimmers) {
    EXPECT_FALSE(make("lottery", "regular", true)->shimmering());
    EXPECT_FALSE(make("play")->shimmering());
    auto b = make("lottery");
    EXPECT_TRUE(b->shimmering());
    // The first look is 4300 ms after the button was made, at full gold. The second is 4200 ms
    // later, at 8500 ms, when the colour has returned to 0.
    loop.runFor(3000 + 1300);
    EXPECT_NEAR(b->colorMatrix(), MainMenuButton::GOLDEN, 1e-6);
    loop.runFor(3000 + 1200);
    EXPECT_NEAR(b->colorMatrix(), 0, 1e-6) << "back to the menu's hue";
}

TEST_F(MainMenuButtonTest, EndingTheShimmerLeavesOtherTweensAndTheRestingSkin) {
    Config::getInstance().main_menu_hue_shift = 0;
    auto b = make("lottery");
    loop.runFor(3500);
    platform::tween::TweenVars vars;
    // This tween has the button itself as its target, as an exit animation would. Ending the
    // shimmer by dropping every tween of that target would leave y short of 400.
    auto exit = platform::tween::Tween::to(
        platform::tween::TweenTarget::of(b), 1,
        {{[&] { return b->y(); }, [&](double v) { b->setY(v); }, 400}}, vars);
    b->inOutTransition();
    EXPECT_FALSE(b->shimmering());
    EXPECT_EQ(b->skin()->filter(), nullptr) << "a menu without a hue keeps no filter";
    loop.runFor(1100);
    EXPECT_EQ(b->y(), 400) << "the menu's exit animation ran on";
    // The later value is compared with this one and not with 0, so the check holds wherever in its
    // cycle the shimmer was cut off.
    const double value = b->colorMatrix();
    loop.runFor(8000);
    EXPECT_EQ(b->colorMatrix(), value) << "no shimmer after it was ended";
}

}  // namespace
}  // namespace hidden_objects::ui::buttons
