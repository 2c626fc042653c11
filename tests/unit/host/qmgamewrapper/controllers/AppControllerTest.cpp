/*
 * Checks how the single-game controller carries activation changes, Back presses, more-games
 * requests and a quit between the system, its own page and one hosted game. The fixture fills a
 * temporary application folder with a copied game module, starts the controller on a virtual clock
 * and steps the run loop by hand, so delays can be checked to the millisecond. Results are read
 * from the messages the game recorded, the children of the stage and the captured log. The page
 * factory, the extension registry and the idle mode outlive a fixture, so TearDown resets them for
 * the next test.
 */
#include "host/qmgamewrapper/controllers/SingleAppController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/classic/Group.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/media/Sha256.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "platform/sys/DeviceOrientation.h"

namespace qmgamewrapper::controllers {
namespace {

namespace fs = std::filesystem;
using platform::runtime::Application;
using platform::runtime::KeyboardEvent;
using platform::value::Value;
using Strings = std::vector<std::string>;

/// A single-game controller on the virtual clock over the small hosted game module, with the
/// splash skipped and a more-games page that only shows itself.
class AppControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders come first because the read of game.clip below uses a bare name, which is
        // looked up in the application folder configured here.
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        fs::copy_file(HO_HOSTED_GAME_MODULE, app.path() / "game.clip");
        auto bytes = platform::storage::Files::readBytes("game.clip");
        // The digest is taken from the copied bytes, so module and digest file agree whichever
        // module the build supplies.
        std::ofstream(app.path() / "game.clip.sha256") << platform::media::sha256Hex(*bytes);
        settings("");
        AppController::moreGamesPages = [](const MoreGamesRequest& request) {
            auto page = std::make_shared<platform::classic::Group>();
            page->setName("moreGames");
            // The rectangle's size is stored as the page's position, which lets a test read back
            // what the request carried: a width of 1024 shows up as x.
            page->setPosition(request.rect.width, request.rect.height);
            return page;
        };
    }
    void TearDown() override {
        // The controller goes while the display, the host and the loop still exist; the static
        // state is cleared after it.
        controller.reset();
        AppController::moreGamesPages = nullptr;
        platform::ext::ExtensionRegistry::clear();
        Application::instance().setIdleMode(platform::runtime::IdleMode::Normal);
    }

    static void settings(const std::string& texts) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
    }
    /// The controller, started, with its game connected.
    SingleAppController& started(bool tapToResume = false) {
        // The splash is skipped so that one turn of the loop is enough to load and connect the
        // game. Tests that need special settings must call settings() before this.
        auto context = AppContext::desktopContext();
        context->skipSplash = true;
        context->wrapperTapToResume = tapToResume;
        controller = std::make_shared<SingleAppController>(
            display, platform::classic::Rect{0, 0, 1024, 600}, context);
        controller->start();
        loop.runTurn();
        EXPECT_TRUE(controller->gameWrapper->apiProxy);
        return *controller;
    }
    platform::module::ModuleClass game() {
        // Both the loader and the class lookup are dereferenced unchecked, so this may be called
        // only while a game is loaded, not after its quit or during the splash.
        return *controller->gameWrapper->gameLoader->content()->findClass("fakes.host.HostedGame");
    }
    /// What the game heard after the handshake.
    Strings heard() {
        Strings types;
        const Value list = game().get("heard").value;
        for (const auto& v : list.list())
            types.push_back(v.asText());
        // The first two entries belong to the handshake and are dropped. The min keeps the start
        // within the list: with one entry it skips one and returns nothing instead of running past
        // the end.
        return Strings(types.begin() + std::min<size_t>(2, types.size()), types.end());
    }
    /// The app's event as the operating system raises it, whatever came before.
    static void raise(const char* type) {
        platform::events::Event event(type);
        Application::instance().dispatchEvent(event);
    }
    static bool pressBack() {
        KeyboardEvent event(KeyboardEvent::KEY_DOWN, platform::runtime::keys::BACK);
        // The result tells who owns the key: false means a listener took it and cancelled the
        // default, true means it is left to the system.
        return Application::instance().dispatchEvent(event);
    }

    fakes::TempFolder app, storage;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    // The controller is not handed this object in its constructor, yet tests set it up first, as
    // with the start orientation; it has to exist before the controller starts.
    QMGameWrapper host;
    gamehost::HostDisplay display{1024, 600, 0};
    std::shared_ptr<SingleAppController> controller;
};

TEST_F(AppControllerTest, APauseGoesOutOnceAndTheResumeFollowsAQuarterSecondLater) {
    auto& c = started();
    raise(Application::ACTIVATE);  // the activation at launch
    // 300 ms is longer than the resume delay, so an activation with no pause before it is shown to
    // send nothing at all, not merely to be late.
    loop.runFor(300);
    EXPECT_TRUE(heard().empty());
    // Cleared by hand so that the check below proves the deactivation itself turned it on again.
    c.gameWrapper->checkForPackages = false;
    raise(Application::DEACTIVATE);
    raise(Application::DEACTIVATE);
    EXPECT_EQ(heard(), Strings{"qmwGamePausing"});
    EXPECT_TRUE(c.gameWrapper->checkForPackages);
    raise(Application::ACTIVATE);
    loop.runFor(249);
    EXPECT_EQ(heard(), Strings{"qmwGamePausing"});
    // A deactivation within the quarter second pauses at once and leaves the resume pending.
    raise(Application::DEACTIVATE);
    // 249 + 1 = 250 ms since the activation, so the resume timer fires now although the app is
    // inactive again. The game hears pause, pause, resume in that order.
    loop.runFor(1);
    EXPECT_EQ(heard(), (Strings{"qmwGamePausing", "qmwGamePausing", "qmwGameResumed"}));
    EXPECT_FALSE(c.isStageActive);
}

TEST_F(AppControllerTest, TapToResumeWaitsForATapOnItsOverlay) {
    // Both the setting and the context flag passed to started() are on here; the overlay is tested
    // with the two together.
    settings(R"(<text lang="tap">true</text>)");
    auto& c = started(true);
    raise(Application::DEACTIVATE);
    raise(Application::ACTIVATE);
    // Four times the usual delay passes without a resume, which shows that the timer is not merely
    // slower but is not used in this mode.
    loop.runFor(1000);
    EXPECT_EQ(heard(), Strings{"qmwGamePausing"});
    auto overlay = display.stage()->getChildByName("resumeOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay.get(), c.resumeOverlaySprite.get());
    display.stage()->mouseDown(500, 100);
    // Press and release at the same point make the tap. The overlay leaves and the resume goes out
    // within this call, since the loop is not run before the checks.
    display.stage()->mouseUp(500, 100);
    EXPECT_FALSE(display.stage()->getChildByName("resumeOverlay"));
    EXPECT_EQ(heard(), (Strings{"qmwGamePausing", "qmwGameResumed"}));
    // The overlay is made once and kept for the run.
    raise(Application::DEACTIVATE);
    raise(Application::ACTIVATE);
    EXPECT_EQ(display.stage()->getChildByName("resumeOverlay").get(), overlay.get());
}

TEST_F(AppControllerTest, TapToResumeWithForcedNoScaleResumesByItself) {
    settings(R"(<text lang="tap">true</text><text lang="stg">noScaleForced</text>)");
    started(true);
    raise(Application::DEACTIVATE);
    raise(Application::ACTIVATE);
    // Exactly the quarter second: the forced scale mode overrides tap-to-resume and the ordinary
    // timer takes over, with no overlay on the stage.
    loop.runFor(250);
    EXPECT_FALSE(display.stage()->getChildByName("resumeOverlay"));
    EXPECT_EQ(heard(), (Strings{"qmwGamePausing", "qmwGameResumed"}));
}

TEST_F(AppControllerTest, TheBackKeyGoesWhereItBelongs) {
    auto& c = started();
    // Sets the answer the game will give when asked about Back: true means it handles the key
    // itself.
    game().call("handleBack", {true});
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(heard(), Strings{"qmUserPressedBackButton"});
    // The more-games page closes first, and the key goes no further.
    platform::runtime::LogCapture log;
    c.showMoreGames();
    ASSERT_TRUE(display.stage()->getChildByName("moreGames"));
    EXPECT_FALSE(pressBack());
    EXPECT_FALSE(c.showingMoreGames);
    EXPECT_FALSE(display.stage()->getChildByName("moreGames"));
    // Still the one earlier message: the page took this press before the game was asked. The
    // notices about the page are not in the heard list either, so they are checked in the log.
    EXPECT_EQ(heard(), Strings{"qmUserPressedBackButton"});
    EXPECT_TRUE(log.contains("host: told the game qmwMoreGamesShowing"));
    EXPECT_TRUE(log.contains("host: told the game qmwMoreGamesDismissed"));
    // A game that leaves the key to the system lets the screen sleep again.
    game().call("handleBack", {false});
    // Set to the opposite of the expected result, so the check below sees a real change.
    Application::instance().setIdleMode(platform::runtime::IdleMode::KeepAwake);
    EXPECT_TRUE(pressBack());
    EXPECT_EQ(Application::instance().idleMode(), platform::runtime::IdleMode::Normal);
    // Keys other than Back are not consumed; the menu key stands for them.
    KeyboardEvent menu(KeyboardEvent::KEY_DOWN, platform::runtime::keys::MENU);
    EXPECT_TRUE(Application::instance().dispatchEvent(menu));
}

TEST_F(AppControllerTest, BackBeforeTheGameIsConnectedIsLeftToTheSystem) {
    fs::copy_file(fs::path(HO_TEST_APP_DIR) / "qmSplashAnim.dat", app.path() / "qmSplashAnim.dat");
    // The splash is left on here, so started() cannot be used: it expects a connected game after
    // one turn.
    auto context = AppContext::desktopContext();
    controller = std::make_shared<SingleAppController>(
        display, platform::classic::Rect{0, 0, 1024, 600}, context);
    controller->start();  // the splash shows for three seconds
    loop.runTurn();
    ASSERT_TRUE(controller->gameWrapper->showingSplash);
    Application::instance().setIdleMode(platform::runtime::IdleMode::KeepAwake);
    EXPECT_TRUE(pressBack());
    // Unlike a press the game declines, a press with no game connected leaves the idle mode alone.
    EXPECT_EQ(Application::instance().idleMode(), platform::runtime::IdleMode::KeepAwake);
    raise(Application::DEACTIVATE);  // dropped: no game yet
    raise(Application::ACTIVATE);
    // The time passes the three-second splash, so the game is loaded when heard() looks it up. Its
    // empty list shows that the pause and resume were dropped, not queued.
    loop.runFor(3500);
    EXPECT_TRUE(heard().empty());
}

TEST_F(AppControllerTest, TheGamesMoreGamesRequestOpensTheFullStagePage) {
    auto& c = started();
    platform::runtime::LogCapture log;
    game().call("log", {"x"});  // other commands do nothing here
    // Feeds the command in at the point where the wrapper takes the game's API events, so the path
    // from command to page is covered without a game that asks for it.
    c.gameWrapper->onGameApiEvent(GameWrapper::CMD_SHOW_MORE_GAMES, "", {});
    auto page = display.stage()->getChildByName("moreGames");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->x(), 1024);  // the page was given the stage's rectangle
    // A second request while it shows keeps the one page.
    c.showMoreGames();
    EXPECT_EQ(display.stage()->getChildByName("moreGames"), page);
    // Counts whole lines, so a repeated notice fails the test even though the page itself stayed
    // the same.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(),
                         "host: told the game qmwMoreGamesShowing"),
              1);
}

TEST_F(AppControllerTest, APageThatAsksTwiceToCloseIsClosedOnceAndFreedLater) {
    std::function<void()> closePage;
    // A weak pointer watches the page's lifetime without extending it.
    std::weak_ptr<platform::classic::Node> shown;
    // The lambda refers to locals of this test, so it must not run after the test body ends;
    // TearDown removes it.
    AppController::moreGamesPages = [&](const MoreGamesRequest& request) {
        closePage = request.close;
        auto page = std::make_shared<platform::classic::Group>();
        page->setName("moreGames");
        shown = page;
        return page;
    };
    auto& c = started();
    platform::runtime::LogCapture log;
    c.showMoreGames();
    ASSERT_TRUE(closePage);
    // Closing twice in one turn is what a double tap would do. The first call takes the page off
    // the stage and sends the notice, the second finds nothing to close.
    closePage();
    closePage();
    EXPECT_FALSE(shown.expired()) << "the page is not freed inside its own handler";
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(),
                         "host: told the game qmwMoreGamesDismissed"),
              1);
    EXPECT_FALSE(display.stage()->getChildByName("moreGames"));
    // The controller's last hold on the page is released on the next turn, after any handler of
    // the page has returned.
    loop.runTurn();
    EXPECT_TRUE(shown.expired());
    c.showMoreGames();
    EXPECT_TRUE(c.showingMoreGames) << "the next request opens a new page";
}

TEST_F(AppControllerTest, TheHualePageStandsInForTheOwnPageWhileItsSdkAnswers) {
    settings(R"(<text lang="hua"></text>)");
    auto& c = started();
    // Installed before the request, so the scripted extension is there to answer when the
    // controller calls it.
    auto sdk = platform::ext::ScriptedExtension::install(AppController::HUALE_EXTENSION_ID);
    sdk->reply("showMoreGame", Value());
    c.showMoreGames();
    EXPECT_EQ(sdk->callCount("showMoreGame"), 1u);
    EXPECT_FALSE(c.showingMoreGames);
    EXPECT_FALSE(display.stage()->getChildByName("moreGames"));
    EXPECT_TRUE(pressBack());  // the SDK's page is not the controller's to close
    // A failed call falls back to the controller's own page, so the player still gets one.
    sdk->fail("showMoreGame", "not active");
    c.showMoreGames();
    EXPECT_TRUE(c.showingMoreGames);
}

TEST_F(AppControllerTest, WithoutAPageTheRequestOnlyLogs) {
    // SetUp has installed a page factory, so it has to be removed to get a build without one.
    AppController::moreGamesPages = nullptr;
    platform::runtime::LogCapture log;
    auto& c = started();
    c.showMoreGames();
    EXPECT_FALSE(c.showingMoreGames);
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(log.contains("this build has no more-games page"));
}

TEST_F(AppControllerTest, TheGamesQuitUnloadsItAndThenEndsTheApp) {
    started();
    platform::runtime::LogCapture log;
    game().call("quit");
    // The quit is deferred: the game's own call is still running here, and unloading waits for the
    // next turn. From then on game() has nothing to look up.
    EXPECT_FALSE(loop.exitRequested());
    loop.runTurn();
    EXPECT_FALSE(controller->gameWrapper->gameLoader);
    EXPECT_TRUE(loop.exitRequested());
    EXPECT_TRUE(log.contains("fake game: stopped"));
    EXPECT_TRUE(log.contains("host: the game quit; the app exits"));
    loop.clearExit();
}

}  // namespace
}  // namespace qmgamewrapper::controllers

namespace qmgamewrapper::controllers {
namespace {

TEST_F(AppControllerTest, TheMoreGamesPageReportsItsStatesEvenFromInsideALevel) {
    auto& c = started();
    c.gameWrapper->reportGameState("playing");
    platform::runtime::LogCapture log;
    c.showMoreGames();
    EXPECT_TRUE(log.contains("Game state is:more_games"));
    // Closing reports main_menu and not the playing state from before; the earlier state is not
    // restored.
    EXPECT_FALSE(pressBack());
    EXPECT_TRUE(log.contains("Game state is:main_menu"));
    EXPECT_TRUE(log.contains("host: told the game qmwMoreGamesDismissed"));
}

TEST_F(AppControllerTest, AReactivationTurnsTheScreenBackToItsStartOrientation) {
    using platform::sys::DeviceOrientation;
    DeviceOrientation::setSupported(true);
    // Recorded before the controller starts, because this is the orientation a reactivation goes
    // back to.
    host.initialOrientation = DeviceOrientation::current();
    started();
    raise(Application::DEACTIVATE);
    DeviceOrientation::set("rotatedLeft");
    // The turn back happens inside the activation itself, without the quarter-second delay of the
    // resume, so the loop is not run before the check.
    raise(Application::ACTIVATE);
    EXPECT_EQ(DeviceOrientation::current(), DeviceOrientation::DEFAULT);
    // The support flag is static and TearDown does not touch it. The check above is non-fatal, so
    // this line runs even when that fails.
    DeviceOrientation::setSupported(false);
}

}  // namespace
}  // namespace qmgamewrapper::controllers
