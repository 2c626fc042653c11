/*
 * Checks how the game starts: what is shown before the first screen, when that screen comes, and
 * how the class name given to the engine selects the game or one of its tools. The fixture tests
 * drive an engine on the virtual clock, either through startGame or frame by frame where the
 * moments before the first screen matter. The EngineRules tests need no running game and mostly
 * pin static functions at their limits. Some state outlives a single engine, such as the launch
 * picture and the paper texture, so tests that depend on it set or drop it first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/dazavirov/GameId.h"
#include "game/hidden_objects/BackgroundImage.h"
#include "game/hidden_objects/EngineWrapper.h"
#include "game/hidden_objects/LogoGFX.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/ui/ProgressBar.h"
#include "game/hidden_objects/utils/LogToScreen.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/text/Hyphenation.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/text/TextField.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ErrorHook.h"
#include "platform/runtime/TracedError.h"
#include "startup/StartupFixture.h"

namespace hidden_objects {
namespace {

using testing_support::StartupFixture;

// Gives null both when no child has that name and when the child is of another type, so the same
// call serves to wait for the bar and to show that it has gone.
ui::ProgressBar* preloadBar(Root& root) {
    return dynamic_cast<ui::ProgressBar*>(root.getChildByName("progressBar"));
}

TEST_F(StartupFixture, TheLaunchPictureAndTheBarComeFirstThenTheMainMenuAfterTheDelay) {
    // Started by hand because startGame would run on past the preload, which is the part observed
    // here.
    engine = std::make_unique<Engine>();
    engine->start("");
    EXPECT_EQ(root(), nullptr) << "the display makes the root on a later turn";
    double preloadEnd = -1;
    for (int i = 0; i < 100 && preloadEnd < 0; ++i) {
        loop.runFrames(1);
        // The root is missing on the first turns and the bar may be too, so both are tested before
        // the ratio is read. The first frame that shows a full bar gives the time from which the
        // delay is measured.
        if (root() && preloadBar(*root()) && preloadBar(*root())->ratio() == 1)
            preloadEnd = loop.now();
    }
    ASSERT_GE(preloadEnd, 0) << "the preload never completed";
    EXPECT_TRUE(engine->displayTree->isStarted());
    EXPECT_NE(BackgroundImage::_BITMAP_DATA, nullptr);
    EXPECT_NE(root()->bgImage(), nullptr);
    EXPECT_EQ(root()->currentScreen, nullptr);
    // The time limit ends the wait if no screen ever comes, and the comparison of the screen name
    // then fails.
    while (!root()->currentScreen && loop.now() < preloadEnd + 1000)
        loop.runFrames(1);
    EXPECT_EQ(screen(), screens::MainMenu::CLASS_NAME);
    // The full bar is noticed only at the end of a frame, so the measured delay may fall short of
    // 150 by up to one frame interval.
    EXPECT_GE(loop.now() - preloadEnd, 150 - loop.frameInterval());
    EXPECT_EQ(preloadBar(*root()), nullptr) << "the bar is removed";
    EXPECT_GT(Root::NUM_LEVELS, 0);
    EXPECT_NE(root()->story_xml, nullptr);
    EXPECT_EQ(Root::numAutoLevels, 200);
    EXPECT_FALSE(root()->sound_mgr->MUSIC_ON) << "music is off when the game runs alone";
}

TEST_F(StartupFixture, TheNativeStageIsBlackWithTheLogoCentredUntilTheLaunchPictureIsReady) {
    engine = std::make_unique<Engine>();
    engine->start("");
    EXPECT_EQ(engine->displayTree->nativeStageColor(), 0x000000u);
    auto& native = *engine->nativeStage;
    ASSERT_EQ(native.numChildren(), 1);
    auto logo = native.getChildAt(0);
    EXPECT_EQ(logo->name(), "logoBG");
    // The fixture's screen is 480 by 800, and half of what the square logo leaves free goes on
    // each side.
    EXPECT_DOUBLE_EQ(logo->x(), (480 - LogoGFX::SIZE) * 0.5);
    EXPECT_DOUBLE_EQ(logo->y(), (800 - LogoGFX::SIZE) * 0.5);
    loop.runFrames(1);
    EXPECT_EQ(native.numChildren(), 0) << "the logo is removed and the picture handed over";
    ASSERT_NE(BackgroundImage::_BITMAP_DATA, nullptr);
    EXPECT_FALSE(BackgroundImage::_BITMAP_DATA->transparent());
    EXPECT_TRUE(engine->displayTree->isStarted());
}

TEST_F(StartupFixture, TheConfiguratorsNativeStageIsWhiteWithoutALogo) {
    engine = std::make_unique<Engine>();
    // The class name alone makes the difference from the test above, where an empty name gives the
    // black stage with a logo.
    engine->start("app.VelkConfigurator");
    EXPECT_EQ(engine->displayTree->nativeStageColor(), 0xFFFFFFu);
    EXPECT_EQ(engine->nativeStage->numChildren(), 0);
}

TEST_F(StartupFixture, TheRootRegistersTheEnglishHyphenationAndWarnsInTheSmallLabelLook) {
    startGame();
    EXPECT_TRUE(platform::classic::text::Hyphenation::hasLanguage("en"));
    // The test run has no descriptor asking for a depth and stencil buffer.
    auto* label = dynamic_cast<platform::gpu::text::TextField*>(
        root()->getChildByName("depthStencilWarning"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), Root::DEPTH_STENCIL_WARNING);
    // The label is centred across the 480 wide screen: 48 on the left, 384 of label and 48 on the
    // right.
    EXPECT_DOUBLE_EQ(label->x(), 48);
    EXPECT_DOUBLE_EQ(label->y(), 320);
    EXPECT_DOUBLE_EQ(label->width(), 384);
    EXPECT_EQ(label->format().font, Config::getInstance().smallFontName);
    EXPECT_TRUE(label->format().bold);
    EXPECT_DOUBLE_EQ(label->format().size, 32);
    // Children are drawn in list order, so the last one lies above the others.
    EXPECT_EQ(root()->getChildAt(root()->numChildren() - 1), label) << "on top of the game";
}

TEST_F(StartupFixture, ThePaperTextureIsMadeOnceFromTheConfigurationsPaperPicture) {
    // The texture is static and the fixture does not reset it, so one left by an earlier test
    // would otherwise be kept and its size compared with the wrong picture.
    Root::PAPER_TEX.reset();
    startGame();
    auto paper = Root::PAPER_TEX;
    ASSERT_NE(paper, nullptr);
    const auto& picture = Config::getInstance().gameBGTex_bmp;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(paper->width(), picture->width());
    EXPECT_EQ(paper->height(), picture->height());
}

TEST_F(StartupFixture, AnExistingPaperTextureIsKept) {
    // A 2 by 2 texture stands for one made earlier; the pointers are compared at the end, so an
    // equal copy would not pass.
    auto earlier = platform::gpu::Texture::fromPixelBuffer(platform::media::PixelBuffer(2, 2));
    Root::PAPER_TEX = earlier;
    startGame();
    EXPECT_EQ(Root::PAPER_TEX, earlier);
}

TEST_F(StartupFixture, TheDebugConsoleKeepsItsLinesInOrderOnTopOfTheNativeStage) {
    startGame();
    utils::LogToScreen::print("first");
    utils::LogToScreen::print("second");
    auto& native = *engine->nativeStage;
    ASSERT_GT(native.numChildren(), 0);
    auto* field = dynamic_cast<platform::classic::TextBox*>(
        native.getChildAt(native.numChildren() - 1).get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name(), "LogToScreen");
    // Each print adds its own line break, the last one included.
    EXPECT_EQ(field->text(), "first\nsecond\n");
    EXPECT_EQ(field->boxWidth(), 480);
    utils::LogToScreen::reset();
    // An empty stage shows that reset removes the field itself and not just its text.
    EXPECT_EQ(native.numChildren(), 0);
}

TEST_F(StartupFixture, OnlyAReportOfExactlyOneEndsThePreload) {
    startGame();
    // A value just below 1 must start nothing, even after a wait much longer than the delay.
    root()->onProgress(0.999);
    loop.runFor(1000);
    EXPECT_EQ(screen(), screens::MainMenu::CLASS_NAME);
    auto first = root()->currentScreen.get();
    // The screen is still the old one after 100 and a new one after 200, which brackets the delay
    // of 150 checked in the first test.
    root()->onProgress(1);
    loop.runFor(100);
    EXPECT_EQ(root()->currentScreen.get(), first);
    loop.runFor(100);
    EXPECT_NE(root()->currentScreen.get(), first) << "exactly 1 runs the app start";
}

TEST_F(StartupFixture, UpdateBeforeAnyScreenOpensTheMainMenu) {
    // This root is made without an engine or a run loop, so update has to open the menu within the
    // call itself.
    auto root = std::make_shared<Root>();
    root->update();
    EXPECT_EQ(root->currentScreen->className(), screens::MainMenu::CLASS_NAME);
}

TEST_F(StartupFixture, ThePreviewToolsFixTheScreen) {
    engine = std::make_unique<Engine>();
    engine->start("app.VelkTester");
    EXPECT_TRUE(engine->gameInsideTester);
    EXPECT_EQ(engine->wid, 600);
    EXPECT_EQ(engine->hei, 1024);
    EXPECT_EQ(engine->displayTree->viewPort().y, 24);
    // The tester's width of 600 is the largest that still gives factor 1; the configurator's 640
    // below is past that limit and gives 2.
    EXPECT_EQ(engine->textureScaleFactor, 1);
    auto configurator = std::make_unique<Engine>();
    // The tester's engine is released before the configurator starts, so the two never run side by
    // side.
    engine.reset();
    configurator->start("app.VelkConfigurator");
    EXPECT_TRUE(configurator->gameInsideConfigurator);
    EXPECT_EQ(configurator->wid, 640);
    EXPECT_EQ(configurator->textureScaleFactor, 2);
}

TEST_F(StartupFixture, TheTesterOpensTheLevelLaterInsteadOfTheMenu) {
    engine = std::make_unique<Engine>();
    engine->start("app.VelkTester");
    loop.runFor(1000);
    ASSERT_NE(root(), nullptr);
    // The root is up but no menu has opened, which is why startGame, whose assertion wants a
    // screen soon, is not used here.
    EXPECT_EQ(root()->currentScreen, nullptr);
    loop.runFor(3500);
    EXPECT_EQ(screen(), "hidden_objects.screens.Game");
}

TEST_F(StartupFixture, TheConfiguratorRebuildsTheMenuASecondLater) {
    engine = std::make_unique<Engine>();
    engine->start("app.VelkConfigurator");
    for (int i = 0; i < 300 && !(root() && root()->currentScreen); ++i)
        loop.runFrames(1);
    ASSERT_EQ(screen(), screens::MainMenu::CLASS_NAME);
    // The configurator runs with sound effects off.
    EXPECT_FALSE(root()->sound_mgr->SOUND_ON);
    auto first = root()->currentScreen.get();
    // Runs a little past the second after which the menu is replaced. The class name stays the
    // same, so only the changed pointer shows the rebuild.
    loop.runFor(1100);
    EXPECT_EQ(screen(), screens::MainMenu::CLASS_NAME);
    EXPECT_NE(root()->currentScreen.get(), first);
}

/// An application folder with a descriptor only: no launch picture, no assets.
struct BareAppTest : StartupFixture {
    BareAppTest() {
        auto app = dir / "bare";
        std::filesystem::create_directories(app);
        std::ofstream(app / "application.xml") << "<application><id>bare</id></application>";
        // The base constructor has already chosen the build's folder. This second call replaces it
        // before any engine starts, and keeps the same storage and document folders.
        platform::runtime::Folders::configure(app, dir / "storage", dir / "docs");
    }
};

TEST_F(BareAppTest, WithoutLaunchPictureOrAssetsTheGameStillReachesTheMenu) {
    // The picture is static, so one loaded by an earlier test would hide that this folder has
    // none.
    BackgroundImage::_BITMAP_DATA.reset();
    // Must exist before the start, since the message is written while the game comes up.
    platform::runtime::LogCapture log;
    startGame();
    EXPECT_EQ(screen(), screens::MainMenu::CLASS_NAME);
    EXPECT_EQ(BackgroundImage::_BITMAP_DATA, nullptr);
    ASSERT_NE(root()->bgImage(), nullptr) << "a plain background stands in";
    EXPECT_TRUE(log.contains("no launch picture"));
}

// A match at position 0 does not count. The host name is found at position 4 in the second case
// and accepted, while the same name at the very start is refused.
TEST(EngineRules, HostAndToolNamesCountOnlyAfterTheFirstCharacter) {
    EXPECT_FALSE(EngineWrapper::isHostClass("qmgamewrapper.Main"));
    EXPECT_TRUE(EngineWrapper::isHostClass("com.qmgamewrapper.Main"));
    EXPECT_FALSE(EngineWrapper::isHostClass(""));
    EXPECT_TRUE(Engine::classNameHolds("app.VelkTester", "VelkTester"));
    EXPECT_FALSE(Engine::classNameHolds("VelkTester", "VelkTester"));
}

// A portrait game that does not turn keeps its portrait layout in a landscape window: a
// column as high as the window, as wide as the window turned, in the window's middle.
TEST(EngineRules, APortraitGameInALandscapeWindowShowsAsAColumnInItsMiddle) {
    struct Case {
        int w, h;
        bool keepsPortrait;
        Engine::Placement placed;
    } cases[] = {
        {1024, 600, true, {336, 351, 600}}, {800, 480, true, {256, 288, 480}},
        {600, 1024, true, {0, 600, 1024}},  {480, 480, true, {0, 480, 480}},
        {1024, 600, false, {0, 1024, 600}},
    };
    for (const auto& c : cases) {
        // For 1024 by 600 the column is 600 * 600 / 1024 = 351.56 wide, cut to 351, and starts at
        // (1024 - 351) / 2 = 336.5, cut to 336. Portrait and square windows are filled whole, as
        // is a landscape one when the game does not keep its portrait layout.
        Engine::Placement p = Engine::placementIn(c.w, c.h, c.keepsPortrait);
        EXPECT_EQ(p.x, c.placed.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.width, c.placed.width) << c.w << "x" << c.h;
        EXPECT_EQ(p.height, c.placed.height) << c.w << "x" << c.h;
    }
}

TEST(EngineRules, TextureSetsLaunchPicturesAndTablets) {
    EXPECT_EQ(Engine::textureScaleFactorFor(600), 1);
    EXPECT_EQ(Engine::textureScaleFactorFor(601), 2);
    struct Case {
        const char* platform;
        double w, h, viewPort;
        const char* file;
    };
    // The pairs sit on the limits: width 459 takes the small picture and 460 the HD one, and the
    // two 640 wide iOS screens differ only by height. An iOS size with no picture of its own gives
    // an empty name.
    const Case cases[] = {
        {"windows", 459, 800, 459, "game/startup.jpg"},
        {"android", 460, 800, 460, "game/startupHD.jpg"},
        {"ios", 640, 960, 640, "Default@2x.png"},
        {"ios", 640, 1136, 640, "Default-568h@2x.png"},
        {"ios", 1536, 2048, 1536, "Default-Portrait@2x.png"},
        {"ios", 768, 1024, 768, "Default-Portrait.png"},
        {"ios", 320, 480, 320, "Default.png"},
        {"ios", 750, 1334, 750, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::launchPictureFor(c.platform, c.w, c.h, c.viewPort), c.file)
            << c.platform << " " << c.w << "x" << c.h;
    // The diagonal of 420 by 560 is 700 pixels. At 100 dots per inch that is exactly 7 inches and
    // not yet a tablet; at 99 it is about 7.07 and counts as one.
    EXPECT_FALSE(Engine::isTabletScreen(420, 560, 100)) << "exactly 7 inches";
    EXPECT_TRUE(Engine::isTabletScreen(420, 560, 99));
    EXPECT_EQ(Engine::platformOf("IOS 1.0"), "ios");
    EXPECT_EQ(Engine::platformOf("AND 1.0"), "android");
    EXPECT_EQ(Engine::platformOf("Desktop 1.0.0"), "windows");
}

TEST(EngineRules, HostSwitchesReadTrueInAnyCaseAndTheirDefaultWhenAbsent) {
    EXPECT_TRUE(Engine::hostSwitch("TRUE", false));
    EXPECT_TRUE(Engine::hostSwitch("True", true));
    // A value that is present but not "true" reads false even if the default is true. The default
    // applies only when there is no value, so an empty string is not the same as an absent one.
    EXPECT_FALSE(Engine::hostSwitch("yes", true));
    EXPECT_FALSE(Engine::hostSwitch("", true));
    EXPECT_TRUE(Engine::hostSwitch(std::nullopt, true)) << "more games: shown when absent";
    EXPECT_FALSE(Engine::hostSwitch(std::nullopt, false)) << "plum crest: hidden when absent";
}

TEST(EngineRules, ScenesNeedEntriesInOneOfTheirTextureFolders) {
    fakes::TempFolder app;
    EXPECT_FALSE(Engine::hasScenes(app.path()));
    std::filesystem::create_directories(app / "scenes/1x");
    std::filesystem::create_directories(app / "scenes/2x");
    // Folders alone are not enough, and a single file in either of them is.
    EXPECT_FALSE(Engine::hasScenes(app.path()));
    std::ofstream(app / "scenes/2x/bg0.png") << "x";
    EXPECT_TRUE(Engine::hasScenes(app.path()));
}

TEST_F(StartupFixture, TheWrapperNamesTheGameWithThePackagePrefixAndReportsStacks) {
    EngineWrapper::start();
    ASSERT_NE(EngineWrapper::instance(), nullptr);
    EXPECT_EQ(EngineWrapper::instance()->gameID,
              dazavirov::GameId::forApplication(
                  platform::runtime::Application::instance().descriptor().id));
    platform::runtime::LogCapture log;
    // The guard catches the error and passes it to the hook, so the throw does not end the test.
    platform::runtime::ErrorHook::guard([] { throw platform::runtime::TracedError("boom"); });
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[1], "ERROR MESSAGE IS : boom");
    const std::string stackLine = log.lines()[2];
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(stackLine.rfind("ERROR stackTrace IS : ", 0), 0u);
    EXPECT_NE(stackLine, "ERROR stackTrace IS : null") << "the error carried its stack";
    EngineWrapper::shutdown();
}

TEST(EngineRules, UncaughtErrorsWriteThreeLines) {
    platform::runtime::LogCapture log;
    // Only a message is passed here, so the stack line reads null, unlike the thrown error in the
    // test above.
    EngineWrapper::reportError("boom");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "UNHANFLED ERROR OCCURED");
    EXPECT_EQ(log.lines()[1], "ERROR MESSAGE IS : boom");
    EXPECT_EQ(log.lines()[2], "ERROR stackTrace IS : null");
}

}  // namespace
}  // namespace hidden_objects
