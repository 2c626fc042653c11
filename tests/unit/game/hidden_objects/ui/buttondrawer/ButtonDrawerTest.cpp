/*
 * Checks the drawer that spaces its buttons and the toggles and link buttons that go in it. The
 * layout test works on a drawer that is never shown, while the others put a button on the running
 * game's root and tap it through the stage. The recorded click sounds then tell whether the
 * effects setting was on at the moment of the click.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/buttondrawer/ButtonDrawer.h"
#include "game/hidden_objects/ui/buttondrawer/LinkButton.h"
#include "game/hidden_objects/ui/buttondrawer/MusicButton.h"
#include "game/hidden_objects/ui/buttondrawer/SoundButton.h"
#include "platform/gpu/display/Quad.h"
#include "platform/sys/LinkOpener.h"
#include "ui/UiFixture.h"

namespace hidden_objects::ui::buttondrawer {
namespace {

using platform::sys::LinkOpener;
using testing_support::UiFixture;

struct ButtonDrawerTest : UiFixture {
    /// Shows a toggle on the stage.
    template <class T>
    std::shared_ptr<T> show() {
        auto toggle = std::make_shared<T>(80, 80);
        root()->addChild(toggle);
        return toggle;
    }
    // Holds for an object whose x is its left edge, as with the plain quads used below.
    static double centre(const platform::gpu::DisplayObject& o) { return o.x() + o.width() / 2; }
};

TEST_F(ButtonDrawerTest, ButtonsShareTheWidthInEqualSlots) {
    ButtonDrawer drawer(300, 60);
    EXPECT_EQ(drawer.pivotX(), 150);
    std::vector<std::shared_ptr<platform::gpu::Quad>> buttons;
    auto add = [&] {
        buttons.push_back(std::make_shared<platform::gpu::Quad>(40, 20));
        drawer.addButton(buttons.back());
    };
    add();
    EXPECT_EQ(centre(*buttons[0]), 150) << "one button is centred";
    // Centred in height as well: (60 - 20) / 2 = 20.
    EXPECT_EQ(buttons[0]->y(), 20);
    add();
    add();
    // Each new button moves the earlier ones. Three slots of 300 / 3 = 100 have their middles at
    // 50, 150 and 250, and a 40 wide button in the first starts at 50 - 20 = 30.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(centre(*buttons[i]), 50 + 100 * i);
    EXPECT_EQ(buttons[0]->x(), 30);
    add();
    // Four slots of 75 put the first middle at 37.5 and each next one 75 further on.
    const double four[] = {37.5, 112.5, 187.5, 262.5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(centre(*buttons[i]), four[i]);
}

TEST_F(ButtonDrawerTest, TheSoundToggleSwitchesEffectsAndClicksOnlyWhenTheyAreOn) {
    auto& sound = SoundManager::getInstance();
    // The fixture turns effects on, so they are switched off before the toggle reads its first
    // state.
    sound.SOUND_ON = false;
    auto toggle = show<SoundButton>();
    EXPECT_FALSE(toggle->on());
    auto offPicture = toggle->upState();
    auto onPicture = toggle->downState();
    tap(*toggle);
    EXPECT_TRUE(toggle->on());
    EXPECT_TRUE(sound.SOUND_ON);
    EXPECT_EQ(toggle->upState(), onPicture) << "the rest picture shows the new state";
    EXPECT_EQ(toggle->downState(), offPicture);
    // The new setting applies before the click is played, so switching on is heard and switching
    // off is not.
    EXPECT_EQ(played("click"), 1);
    tap(*toggle);
    EXPECT_FALSE(sound.SOUND_ON);
    EXPECT_EQ(played("click"), 1) << "switching effects off is silent";
}

TEST_F(ButtonDrawerTest, TheMusicToggleSwitchesMusicOffAndStillClicks) {
    auto& sound = SoundManager::getInstance();
    root()->toggleMusic(true);
    auto toggle = show<MusicButton>();
    EXPECT_TRUE(toggle->on());
    tap(*toggle);
    EXPECT_FALSE(toggle->on());
    EXPECT_FALSE(sound.MUSIC_ON);
    // The click depends on the effects setting, which the fixture left on, and not on the music.
    EXPECT_EQ(played("click"), 1);
}

TEST_F(ButtonDrawerTest, ALinkButtonOpensOnlyWebAddresses) {
    // The list of opened links is shared, so entries from before this test are dropped.
    LinkOpener::clearOpened();
    const std::string links[] = {
        "https://example.org/page", "HTTP://example.org", "javascript:alert(1)",
        "file:///etc/passwd",       "market://x",         ""};
    for (const auto& url : links) {
        auto button = std::make_shared<LinkButton>("facebook", url, 40, 40);
        root()->addChild(button);
        EXPECT_EQ(button->width(), 40);
        tap(*button);
        // The next button takes the same place, so the old one has to go before the next tap.
        root()->removeChild(button.get());
    }
    const std::vector<std::string> opened = {"https://example.org/page", "HTTP://example.org"};
    EXPECT_EQ(LinkOpener::opened(), opened);
    // All six taps click, though only the two web addresses open; the scheme is matched in any
    // case.
    EXPECT_EQ(played("click"), 6);
}

}  // namespace
}  // namespace hidden_objects::ui::buttondrawer
