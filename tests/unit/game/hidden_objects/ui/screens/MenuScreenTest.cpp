/*
 * Checks what the menu pages have in common: the coin button, the button layout worked out from
 * the height, and a layer that tilts with the pointer or the accelerometer. Real pages are built
 * for the coin button, while TiltingMenu exposes the layout and tilt code without a page's own
 * content. Whether a page gets the coin button depends on the screen class set on the root and on
 * the coin setting, so those are set before the page is built. The accelerometer's device setting
 * is static and is put back after each case.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/minigames/MiniGameWrapper.h"
#include "game/hidden_objects/overlays/CoinsStatus.h"
#include "game/hidden_objects/screens/Gallery.h"
#include "game/hidden_objects/screens/Gallery3D.h"
#include "game/hidden_objects/screens/GameDifficulty.h"
#include "game/hidden_objects/screens/GamePlayMode.h"
#include "game/hidden_objects/screens/LevelSelect.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/screens/MenuScreen.h"
#include "game/hidden_objects/screens/OverlayScreen.h"
#include "game/hidden_objects/screens/campaign_complete/CampaignComplete.h"
#include "game/hidden_objects/screens/map/Map.h"
#include "game/hidden_objects/utils/Garbage.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/sensors/Accelerometer.h"
#include "ui/UiFixture.h"

namespace hidden_objects::screens {
namespace {

using platform::sensors::Accelerometer;
using testing_support::UiFixture;

/// A menu page with four buttons on 0.66 of the height and a tilting button layer.
struct TiltingMenu : MenuScreen {
    TiltingMenu() : MenuScreen(4, 0.66) {}
    // The layer is made and filled before it is passed to init3D(), which sets up its tilt.
    void onAddedToStage() override {
        buttonLevel = std::make_shared<platform::gpu::Container3D>();
        // Only hovers over the screen's own content count.
        buttonLevel->addChild(std::make_shared<platform::gpu::Quad>(wid + 10, hei + 10));
        addChild(buttonLevel);
        init3D(buttonLevel);
    }
};

struct MenuScreenTest : UiFixture {
    void TearDown() override {
        // Restores pointer tilt even when a case stopped early at a failed assertion.
        Accelerometer::setDevice(false, true);
        UiFixture::TearDown();
    }
    std::shared_ptr<TiltingMenu> showTiltingMenu() {
        auto menu = std::make_shared<TiltingMenu>();
        root()->addChild(menu);
        return menu;
    }
    // Runs one frame after the hover, as the layer moves towards its target frame by frame.
    void hover(double x, double y) {
        stage().handleTouch(1, platform::gpu::TouchPhase::Hover, x, y);
        loop.runFrames(1);
    }
};

TEST_F(MenuScreenTest, TheCoinButtonShowsOnThePagesOfTheCoinEconomyOnly) {
    struct Case {
        ScreenClass page;
        bool shown;
    };
    const Case cases[] = {
        {ScreenClass::of<MainMenu>(), true},
        {ScreenClass::of<GameDifficulty>(), true},
        {ScreenClass::of<GamePlayMode>(), true},
        {ScreenClass::of<LevelSelect>(), true},
        {ScreenClass::of<map::Map>(), true},
        {ScreenClass::of<Gallery3D>(), true},
        {ScreenClass::of<OverlayScreen>(), true},
        {ScreenClass::of<Gallery>(), false},
        {ScreenClass::of<campaign_complete::CampaignComplete>(), false},
    };
    for (const auto& c : cases) {
        // The pages are only constructed, not shown, so the root has to be told which one is
        // current before the constructor runs.
        root()->ScreenClass = c.page;
        auto page = c.page.construct();
        auto* menu = dynamic_cast<MenuScreen*>(page.get());
        ASSERT_NE(menu, nullptr) << c.page.name << " is a menu page";
        EXPECT_EQ(menu->getChildByName("coinsBtn") != nullptr, c.shown) << c.page.name;
    }
    root()->ScreenClass = ScreenClass::of<minigames::MiniGameWrapper>();
    // The same kind of menu gets no button once the root says that a mini game host is running.
    EXPECT_EQ(TiltingMenu().coinsButton(), nullptr) << "a game inside the mini-game host";
    root()->useCoins = false;
    root()->ScreenClass = ScreenClass::of<MainMenu>();
    EXPECT_EQ(MainMenu().coinsButton(), nullptr) << "no coin economy, no balance";
}

TEST_F(MenuScreenTest, TheCoinButtonOpensTheCoinPanelAboveEverything) {
    auto& menu = current<MainMenu>();
    auto* button = menu.coinsButton();
    ASSERT_NE(button, nullptr);
    // 480 * 0.05 / 4 is 6.
    EXPECT_EQ(button->x(), int(480 * 0.05 / 4));
    tap(*button);
    loop.runFor(1000);
    ASSERT_GT(menu.numChildren(), 0);
    EXPECT_NE(dynamic_cast<overlays::CoinsStatus*>(menu.getChildAt(menu.numChildren() - 1)),
              nullptr);
}

TEST_F(MenuScreenTest, TheButtonMenuIsLaidOutFromTheHeightRatio) {
    const int savedHei = engine->hei;
    // The height is changed just while the menu is constructed, then put back so that the rest of
    // the fixture sees the real one.
    engine->hei = 1280;
    TiltingMenu menu;
    engine->hei = savedHei;
    // 1280 * 0.66 is 844.8, cut to 844. Four buttons of 191 and five gaps of 16 add up to exactly
    // that.
    EXPECT_EQ(menu.menuHeightPx(), 844);
    EXPECT_EQ(menu.buttonGap(), 16);
    EXPECT_EQ(menu.buttonHeight(), 191);
}

TEST_F(MenuScreenTest, HoverTiltsTheButtonLayerTowardsTheEdges) {
    auto menu = showTiltingMenu();
    // The far right at half height; sideways movement shows in tiltY and up or down in tiltX.
    hover(480, 400);
    EXPECT_DOUBLE_EQ(menu->tiltY(), 0.2) << "right edge";
    hover(240, 800);
    EXPECT_DOUBLE_EQ(menu->tiltX(), -0.2) << "bottom edge";
    EXPECT_DOUBLE_EQ(menu->tiltY(), 0);
    hover(0, 0);
    // Read after the frame that hover() has run, so the step is measured from wherever the layer
    // stands and not from zero.
    const double before = menu->tiltLayer()->rotationY();
    loop.runFrames(1);
    EXPECT_NEAR(menu->tiltLayer()->rotationY() - before, (-0.2 - before) / 11, 1e-9)
        << "one eleventh of the gap a frame";
    // Pivot and position are both half the width of 480, so the layer turns about its middle
    // without moving sideways.
    EXPECT_EQ(menu->tiltLayer()->pivotX(), 240);
    EXPECT_EQ(menu->tiltLayer()->x(), 240);
}

TEST_F(MenuScreenTest, TheFirstReadingIsTheRestPositionAndTiltIsClamped) {
    Accelerometer::setDevice(true, false);
    auto menu = showTiltingMenu();
    Accelerometer::inject({0.3, 0.4});
    loop.runFor(200);
    EXPECT_EQ(menu->tiltX(), 0);
    EXPECT_EQ(menu->tiltY(), 0);
    // From rest, x is up by 0.1 and gives tiltY -0.1. y is up by 0.5, which would give -0.5 and is
    // cut to -0.2.
    Accelerometer::inject({0.4, 0.9});
    loop.runFor(200);
    EXPECT_NEAR(menu->tiltY(), -0.1, 1e-9);
    EXPECT_DOUBLE_EQ(menu->tiltX(), -0.2);
}

TEST_F(MenuScreenTest, LeavingStopsTheTiltAndFreesTheRunTimePictures) {
    auto menu = showTiltingMenu();
    auto texture = platform::gpu::Texture::fromPixelBuffer(platform::media::PixelBuffer(4, 4));
    // Textures handed over here are disposed when a menu page leaves the stage, even though this
    // case still holds a reference.
    utils::Garbage::add(texture);
    root()->removeChild(menu.get());
    EXPECT_TRUE(texture->source()->disposed());
    // The case still owns the menu after its removal. The layer is set straight, then a hover in a
    // corner and a frame event sent directly to the menu would turn it if a listener were left.
    menu->tiltLayer()->setRotationY(0);
    stage().handleTouch(1, platform::gpu::TouchPhase::Hover, 480, 0);
    menu->dispatchEventWith(platform::gpu::DisplayObject::ENTER_FRAME);
    EXPECT_EQ(menu->tiltY(), 0);
    EXPECT_EQ(menu->tiltLayer()->rotationY(), 0);
}

}  // namespace
}  // namespace hidden_objects::screens
