/*
 * Drives the two picture galleries by method calls, swipes, hover and the back key, and checks
 * which picture ends up on show. Picture changes take time, so a test normally calls settle before
 * it reads the index or the counter; the swipe tests deliberately act before that. Indexes start
 * at zero and wrap at both ends, while the counter text starts at one. Root::NUM_LEVELS sets the
 * length of the round, and the fixture restores it because some tests raise it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/overlays/GalleryInstructionsOverlay.h"
#include "game/hidden_objects/screens/Gallery.h"
#include "game/hidden_objects/screens/Gallery3D.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "ui/UiFixture.h"

namespace hidden_objects::screens {
namespace {

using overlays::GalleryInstructionsOverlay;
using testing_support::UiFixture;

struct Gallery3DTest : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        // Taken after the base setup, so it holds the number of scenes this run really has.
        scenes = Root::NUM_LEVELS;
    }
    void TearDown() override {
        // NUM_LEVELS is static; a raised value left behind would add a picture that does not exist
        // to later tests.
        Root::NUM_LEVELS = scenes;
        UiFixture::TearDown();
    }
    LocalStorage& storage() { return LocalStorage::getInstance(Root::GAME_ID); }
    Gallery3D& open(bool hintSeen = true) {
        // The flag is stored before the page opens, because the gallery decides by it whether to
        // show the hint.
        storage().setGalleryHintSeen(hintSeen);
        root()->loadPageByID("gallery");
        settle();
        return current<Gallery3D>();
    }
    /// Long enough for a picture to load and slide in.
    void settle() {
        // Forty steps of 100 ms make four seconds.
        for (int i = 0; i < 40; ++i)
            loop.runFor(100);
    }
    GalleryInstructionsOverlay* hint() {
        auto& g = dynamic_cast<platform::gpu::DisplayObjectContainer&>(*root()->currentScreen);
        // Null when the hint is not a direct child of the current screen.
        return dynamic_cast<GalleryInstructionsOverlay*>(
            g.getChildByName("GalleryInstructionsOverlay"));
    }
    void back() {
        platform::runtime::Application::instance().keyDown(platform::runtime::keys::BACK);
        loop.runFor(100);
    }
    /// One finger across the middle of the screen in 60 ms.
    void swipe(double fromX, double toX) {
        // The id stays 1 through all three phases, so they form one gesture, and y stays at 400,
        // so the movement is purely sideways.
        stage().handleTouch(1, platform::gpu::TouchPhase::Began, fromX, 400);
        loop.runFor(30);
        stage().handleTouch(1, platform::gpu::TouchPhase::Moved, (fromX + toX) / 2, 400);
        loop.runFor(30);
        stage().handleTouch(1, platform::gpu::TouchPhase::Ended, toX, 400);
    }
    int32_t scenes = 0;
};

TEST_F(Gallery3DTest, TheArrowsGoRoundThePicturesTheWayTheirNamesDoNotSay) {
    auto& g = open();
    const std::string n = std::to_string(Root::NUM_LEVELS);
    EXPECT_EQ(g.currentImage(), 0);
    EXPECT_EQ(g.counterText(), "1/" + n);
    EXPECT_TRUE(g.showingImage());
    EXPECT_NE(g.holder()->filter(), nullptr) << "the first picture has a depth map";

    // Going back from index 0 wraps to the last picture, and preBG wraps the other way.
    g.nextBG();
    EXPECT_EQ(g.holder()->filter(), nullptr) << "no warp while sliding";
    settle();
    EXPECT_EQ(g.currentImage(), Root::NUM_LEVELS - 1) << "nextBG goes to the one before";
    EXPECT_EQ(g.counterText(), n + "/" + n);
    g.preBG();
    settle();
    EXPECT_EQ(g.currentImage(), 0) << "preBG from the last is the first";
    g.preBG();
    settle();
    EXPECT_EQ(g.currentImage(), 1);
    EXPECT_EQ(g.counterText(), "2/" + n);
}

TEST_F(Gallery3DTest, TwoSwipesInARowEachTurnThePicture) {
    auto& g = open();
    swipe(400, 200);
    settle();
    EXPECT_EQ(g.currentImage(), 1) << "a swipe to the left shows the next picture";
    // A gesture that left its state behind would block this one, so the swipe is repeated in the
    // same direction before it is reversed.
    swipe(400, 200);
    settle();
    EXPECT_EQ(g.currentImage(), 2) << "the second swipe is recognised too";
    swipe(100, 300);
    settle();
    EXPECT_EQ(g.currentImage(), 1) << "a swipe to the right, the previous";
    swipe(100, 300);
    settle();
    EXPECT_EQ(g.currentImage(), 0);
    EXPECT_TRUE(g.showingImage());
}

TEST_F(Gallery3DTest, ASwipeWhileThePictureStillSlidesOutIsNotLost) {
    auto& g = open();
    swipe(400, 200);
    // After 200 ms the first slide is still running, so the second swipe arrives in the middle of
    // a change.
    loop.runFor(200);
    swipe(400, 200);
    settle();
    EXPECT_EQ(g.currentImage(), 2) << "both swipes moved";
    EXPECT_EQ(g.counterText(), "3/" + std::to_string(Root::NUM_LEVELS));
    // One step forward and one back during the same slide must cancel out and end at index 2.
    swipe(400, 200);
    loop.runFor(200);
    swipe(100, 300);
    settle();
    EXPECT_EQ(g.currentImage(), 2) << "there and back again";
    EXPECT_TRUE(g.showingImage());
    // After the crossed slides the holder must still contain a picture, not only report the right
    // index.
    ASSERT_NE(g.holder()->getChildByName("picture"), nullptr);
}

TEST_F(Gallery3DTest, AMissingPictureIsSkippedWithOneLogLine) {
    // One scene more than the pack holds pictures for.
    Root::NUM_LEVELS = scenes + 1;
    auto& g = open();
    // Capture starts after the gallery has opened, so only lines from the step itself are counted.
    platform::runtime::LogCapture log;
    g.nextBG();
    settle();
    EXPECT_EQ(g.currentImage(), scenes - 1) << "the missing last picture was passed over";
    EXPECT_TRUE(g.showingImage());
    int lines = 0;
    for (const auto& line : log.lines())
        lines += line.find("bg" + std::to_string(scenes) + ".jpg") != std::string::npos;
    // Exactly one line: none would hide the gap, and more would mean the same picture was tried
    // again.
    EXPECT_EQ(lines, 1);
}

TEST_F(Gallery3DTest, HoverSetsTheTargetsAndTheWarpEasesANinthOfTheWayEachFrame) {
    auto& g = open();
    ASSERT_NE(g.depth().filter(), nullptr);
    EXPECT_DOUBLE_EQ(g.depth().filter()->scaleX(), 1) << "no input yet: the starting strength";
    stage().handleTouch(0, platform::gpu::TouchPhase::Hover, 0, 200);
    EXPECT_DOUBLE_EQ(g.depth().targetX(), -30);
    // The height of 800 maps to the range -30 to 30, so y 200 gives -15, and x 0 gives the lower
    // end, -30.
    EXPECT_DOUBLE_EQ(g.depth().targetY(), -30 + 60 * 200.0 / 800);
    loop.runFrames(1);
    // One frame covers a ninth of the distance from 1 to -30, which is 31, so the value becomes
    // about -2.44.
    EXPECT_NEAR(g.depth().filter()->scaleX(), 1 + (-30 - 1) / 9.0, 1e-9);
    // Each frame leaves eight ninths of the distance, so after 200 more the rest is far below the
    // tolerance of 0.01.
    for (int i = 0; i < 200; ++i)
        loop.runFrames(1);
    EXPECT_NEAR(g.depth().filter()->scaleX(), -30, 0.01);
}

TEST_F(Gallery3DTest, TheHintShowsUntilClosedOnceAndTheBackKeyClosesOnlyIt) {
    open(false);
    ASSERT_NE(hint(), nullptr);
    back();
    EXPECT_EQ(hint(), nullptr);
    EXPECT_EQ(screen(), Gallery3D::CLASS_NAME) << "the back key closed only the hint";
    // Closing the hint is what stores the flag, as the gallery was opened with it cleared.
    EXPECT_TRUE(storage().galleryHintSeen());

    // Leaves and returns without touching the flag, so the second visit depends on what closing
    // the hint stored.
    root()->loadPageByID("mainMenu");
    loop.runFor(1000);
    root()->loadPageByID("gallery");
    loop.runFor(1000);
    EXPECT_EQ(hint(), nullptr) << "seen once";
    // With no hint in the way, the same key now leaves the gallery.
    back();
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
    EXPECT_TRUE(root()->show3rdPartyAd) << "the back key keeps the interstitial rule";
}

TEST_F(Gallery3DTest, TheMenuButtonLeavesWithoutTheInterstitial) {
    auto& g = open();
    // Set to true first, so the false below can come only from leaving by the button.
    root()->show3rdPartyAd = true;
    g.backToMenu();
    loop.runFor(100);
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
    EXPECT_FALSE(root()->show3rdPartyAd);
}

TEST_F(Gallery3DTest, TheFlatGalleryGoesRoundItsListAndSkipsAMissingPicture) {
    const auto temp = dir / "app";
    std::filesystem::create_directories(temp / "gallery");
    // The files are created in reverse order, so a list that kept the order of creation would fail
    // the check.
    std::ofstream(temp / "gallery" / "b.jpg") << "x";
    std::ofstream(temp / "gallery" / "a.jpg") << "x";
    const auto list = Gallery::pictureList(temp, 2, 2);
    // Two gallery files come first and two scene pictures follow. The scenes count from zero, so
    // the last entry is bg1.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], std::filesystem::path("gallery/a.jpg")) << "in name order";
    EXPECT_EQ(list[3], std::filesystem::path("game/2x/bg1.jpg"));

    Root::NUM_LEVELS = scenes + 1;
    root()->showScene(ScreenClass::of<Gallery>());
    settle();
    auto& g = current<Gallery>();
    // The counter includes the picture that does not exist, as it is skipped only when its turn
    // comes.
    EXPECT_EQ(g.counterText(), "1/" + std::to_string(scenes + 1));
    EXPECT_EQ(g.coinsButton(), nullptr) << "no coin button here";
    ASSERT_NE(g.holder()->getChildByName("picture"), nullptr);
    platform::runtime::LogCapture log;
    g.nextBG();
    settle();
    EXPECT_EQ(g.currentImage(), scenes - 1) << "the missing last one was skipped";
    EXPECT_TRUE(log.contains("is missing; skipped"));
    // From scenes - 1 the next index is the missing one, so this step passes over it and wraps to
    // 0; the second call then reaches 1.
    g.preBG();
    settle();
    g.preBG();
    settle();
    EXPECT_EQ(g.currentImage(), 1) << "from the last to the first, then on";
    g.backToMenu();
    loop.runFor(100);
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
}

}  // namespace
}  // namespace hidden_objects::screens
