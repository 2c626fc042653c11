/*
 * Loads a small real game module through GameWrapper and follows it from the splash to the unload.
 * loadGame shows the splash or skips it, a later loop turn creates the loader and the link to the
 * game, and from then on messages pass in both directions. What the game received is read from a
 * variable inside the module, and what it asked for is collected from the signaller. Time is
 * virtual, so the splash delay is stepped through by the millisecond. Values inside the module can
 * be read only while it is loaded.
 */
#include "host/qmgamewrapper/GameWrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/media/Sha256.h"
#include "platform/runtime/ErrorHook.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"

namespace qmgamewrapper {
namespace {

namespace fs = std::filesystem;
using platform::runtime::LogCapture;
using platform::value::List;
using platform::value::Value;

/// The game host on the virtual clock, over a small game module copied to game.clip, with
/// the demo content's splash.
class GameWrapperTest : public ::testing::Test {
protected:
    // The folders must be set before the module is installed, because the digest is computed from
    // a file opened by its bare name.
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        installModule();
        fs::copy_file(fs::path(HO_TEST_APP_DIR) / "qmSplashAnim.dat",
                      app.path() / "qmSplashAnim.dat");
        settings("");
        GameConfig::variables.clear();
    }
    // The wrapper holds callbacks that write to logged and commands. Those members are declared
    // after it and would be destroyed first, so the wrapper is dropped here while they still
    // exist.
    void TearDown() override { wrapper.reset(); }

    /// The module as the build packages it: game.clip and its recorded digest.
    void installModule() {
        const fs::path module = app.path() / "game.clip";
        // Overwriting is needed because the test of load failures puts the module back before each
        // case.
        fs::copy_file(HO_HOSTED_GAME_MODULE, module, fs::copy_options::overwrite_existing);
        recordDigest();
    }
    // Separate from the copying so that a test can write other bytes and then record a digest that
    // fits them. The file must exist, since the result of the read is used without a check.
    void recordDigest() {
        auto bytes = platform::storage::Files::readBytes("game.clip");
        std::ofstream(app.path() / "game.clip.sha256") << platform::media::sha256Hex(*bytes);
    }
    static void settings(const std::string& texts) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
    }
    // On a second call the new wrapper is built while the previous one still exists; the old one
    // goes when the pointer is replaced.
    GameWrapper& make(std::shared_ptr<AppContext> context = AppContext::desktopContext()) {
        wrapper = std::make_unique<GameWrapper>(display, platform::classic::Rect{0, 0, 1024, 600},
                                                context);
        wrapper->log = [this](const std::string& m, int level) {
            logged.push_back(std::to_string(level) + " " + m);
        };
        wrapper->signaller.bind([this](const std::string& c) { commands.push_back(c); });
        return *wrapper;
    }
    /// A class of the loaded module.
    platform::module::ModuleClass gameClass(const char* name = "fakes.host.HostedGame") {
        // Needs a loaded game: neither the loader nor its content is checked before use.
        return *wrapper->gameLoader->content()->findClass(name);
    }
    std::vector<std::string> heard() {
        std::vector<std::string> types;
        // The local keeps the value alive while the loop walks through its list.
        const Value list = gameClass().get("heard").value;
        for (const auto& v : list.list())
            types.push_back(v.asText());
        return types;
    }
    bool loggedAt(int level, const std::string& fragment) const {
        // A line starts with its level and a space, as in "2 cannot show ...". Comparing the space
        // as well keeps level 2 from matching a line of level 20.
        for (const auto& line : logged)
            if (line.rfind(std::to_string(level) + " ", 0) == 0 &&
                line.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    fakes::TempFolder app, storage;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    QMGameWrapper host;
    gamehost::HostDisplay display{1024, 600, 0};
    std::unique_ptr<GameWrapper> wrapper;
    std::vector<std::string> logged;
    std::vector<std::string> commands;
};

// The three seconds count from the turn in which the splash file was loaded, not from loadGame.
// After 2999 ms there is no loader yet, and one millisecond later the splash is gone and the game
// is already linked.
TEST_F(GameWrapperTest, TheSplashStaysThreeSecondsAfterItsFileThenTheGameIsConnected) {
    settings("<text lang=\"bgc\">0xFF0000</text>");
    auto& w = make();
    w.loadGame(GameWrapper::GAME_URL);
    ASSERT_TRUE(w.showingSplash);
    EXPECT_EQ(display.stage()->getChildByName("splashBg").get(), w.splashBg.get());
    loop.runTurn();
    ASSERT_TRUE(w.splash);
    EXPECT_EQ(w.splash->parent(), display.stage().get());
    loop.runFor(2999);
    EXPECT_FALSE(w.gameLoader);
    loop.runFor(1);
    EXPECT_FALSE(w.showingSplash);
    EXPECT_FALSE(display.stage()->getChildByName("splashBg"));
    ASSERT_TRUE(w.gameLoader);
    ASSERT_TRUE(w.apiProxy);
    EXPECT_TRUE(w.gameLoader->visible());
    // The game sits at the bottom of the stage, so whatever the host adds appears above it.
    EXPECT_EQ(display.stage()->getChildIndex(w.gameLoader.get()), 0);
    EXPECT_EQ(gameClass().get("loader").value.asText(), "moss.qmgamewrapper.LocalLoader");
    // The order matters to the game: it hears that the container is ready before it learns the
    // platform. Its answer to the first message is the command qmGameReady.
    EXPECT_EQ(heard(), (std::vector<std::string>{"qmwContainerReady", "qmwSetPlatform"}));
    EXPECT_EQ(commands, (std::vector<std::string>{"qmGameReady"}));
    EXPECT_EQ(w.apiProxy->apiClass.get("platform").value.asText(), "desktop");
    EXPECT_EQ(w.apiProxy->apiClass.get("playerName").value.asText(), "Guest");
    EXPECT_TRUE(w.apiProxy->apiClass.get("config.showQuitButtons").value.asBool());
    EXPECT_FALSE(w.apiProxy->apiClass.get("config.showLeaderboardButtons").value.asBool());
}

TEST_F(GameWrapperTest, TheHostHandlesGameReadyBeforeItSendsThePlatform) {
    auto& w = make();
    // A second listener beside the one from make. It looks at the game's record at the very moment
    // the command arrives, when the platform message must not have been sent yet.
    w.signaller.bind([this](const std::string& c) {
        if (c == GameWrapper::CMD_GAME_READY) {
            EXPECT_EQ(heard(), (std::vector<std::string>{"qmwContainerReady"}));
        }
    });
    w.loadGame(GameWrapper::GAME_URL);
    // Goes 100 ms past the splash delay, which leaves room for the loading after it.
    loop.runFor(3100);
    EXPECT_EQ(heard(), (std::vector<std::string>{"qmwContainerReady", "qmwSetPlatform"}));
}

// The text "false" turns a flag off and "true" turns one on, here the leaderboard buttons that are
// off by default on the desktop. The text "no" has no effect, so the flag for more games stays on.
TEST_F(GameWrapperTest, ConfigurationVariablesTurnTheButtonFlags) {
    GameConfig::setVariable("showQuitButtons", "false");
    GameConfig::setVariable("showMoreGamesButtons", "no");
    GameConfig::setVariable("showLeaderboardButtons", "true");
    auto context = AppContext::desktopContext();
    context->skipSplash = true;
    auto& w = make(context);
    w.loadGame(GameWrapper::GAME_URL);
    loop.runTurn();
    ASSERT_TRUE(w.apiProxy);
    EXPECT_FALSE(w.apiProxy->apiClass.get("config.showQuitButtons").value.asBool());
    EXPECT_TRUE(w.apiProxy->apiClass.get("config.showMoreGamesButtons").value.asBool());
    EXPECT_TRUE(w.apiProxy->apiClass.get("config.showLeaderboardButtons").value.asBool());
}

TEST_F(GameWrapperTest, SkippingTheSplashLoadsAtOnce) {
    auto context = AppContext::desktopContext();
    context->skipSplash = true;
    auto& w = make(context);
    w.loadGame(GameWrapper::GAME_URL);
    EXPECT_FALSE(w.showingSplash);
    EXPECT_FALSE(w.splashBg);
    // The loader exists as soon as loadGame returns, but the link to the game is made in the
    // following turn.
    ASSERT_TRUE(w.gameLoader);
    loop.runTurn();
    EXPECT_TRUE(w.apiProxy);
}

// Takes two turns: in the first the splash file fails to load, which is logged and clears the
// background, and in the second the game is connected. The clock is not moved on, so no splash
// delay is waited for.
TEST_F(GameWrapperTest, AMissingSplashLoadsTheGameAtOnceWithOneLine) {
    fs::remove(app.path() / "qmSplashAnim.dat");
    auto& w = make();
    w.loadGame(GameWrapper::GAME_URL);
    loop.runTurn();
    EXPECT_TRUE(loggedAt(2, "cannot show qmSplashAnim.dat"));
    EXPECT_FALSE(w.showingSplash);
    EXPECT_FALSE(display.stage()->getChildByName("splashBg"));
    loop.runTurn();
    EXPECT_TRUE(w.apiProxy);
}

TEST_F(GameWrapperTest, ShutdownDuringTheSplashLoadsNothingLater) {
    auto& w = make();
    w.loadGame(GameWrapper::GAME_URL);
    loop.runTurn();
    w.shutdownGame();
    EXPECT_FALSE(w.showingSplash);
    EXPECT_FALSE(display.stage()->getChildByName("splash"));
    EXPECT_FALSE(display.stage()->getChildByName("splashBg"));
    // Runs well past the three seconds, so a splash timer still pending after the shutdown would
    // have started the game by now.
    loop.runFor(5000);
    EXPECT_FALSE(w.gameLoader);
}

TEST_F(GameWrapperTest, AGameThatCannotLoadShowsAMessageAndLogsAnError) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"missing", [this] { fs::remove(app.path() / "game.clip"); }},
        {"damaged", [this] { fs::resize_file(app.path() / "game.clip", 100); }},
        {"not a module",
         [this] {
             // The stream is a temporary and closes at the end of this statement, so the digest is
             // taken from the complete file. The digest then matches, and the load has to fail on
             // the content itself.
             std::ofstream(app.path() / "game.clip") << "not a module";
             recordDigest();
         }},
    };
    for (const auto& c : cases) {
        // Undoes the damage of the previous case, both in the module and in its digest.
        installModule();
        c.spoil();
        logged.clear();
        auto context = AppContext::desktopContext();
        context->skipSplash = true;
        auto& w = make(context);
        w.loadGame(GameWrapper::GAME_URL);
        loop.runTurn();
        EXPECT_TRUE(loggedAt(2, "[ERROR] could not load game:")) << c.name;
        EXPECT_FALSE(w.apiProxy) << c.name;
        auto message = display.stage()->getChildByName("loadFailure");
        ASSERT_TRUE(message) << c.name;
        w.notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);  // dropped
        // The failure message stays on the stage until this call, which removes it although no
        // game was ever linked.
        w.shutdownGame();
        EXPECT_FALSE(display.stage()->getChildByName("loadFailure")) << c.name;
    }
}

// The test sends the back button and resume messages itself. qmwGamePausing is different: it is
// the host's answer to the game's own pause request, which also appears among the commands.
TEST_F(GameWrapperTest, MessagesReachTheGameAndItsPauseIsAnswered) {
    auto context = AppContext::desktopContext();
    context->skipSplash = true;
    auto& w = make(context);
    w.loadGame(GameWrapper::GAME_URL);
    loop.runTurn();
    gameClass().call("handleBack", {true});
    EXPECT_TRUE(w.gameHandlesBackButton());
    w.notifyGame(GameWrapper::CONTAINER_BACK_BUTTON_PRESSED);
    gameClass().call("pause");
    w.notifyGame(GameWrapper::CONTAINER_GAME_RESUMED);
    gameClass().call("log", {"hello"});
    EXPECT_EQ(heard(), (std::vector<std::string>{"qmwContainerReady", "qmwSetPlatform",
                                                 "qmUserPressedBackButton", "qmwGamePausing",
                                                 "qmwGameResumed"}));
    EXPECT_EQ(commands, (std::vector<std::string>{"qmGameReady", "qmRequestPauseGame", "qmLog"}));
    EXPECT_TRUE(loggedAt(0, "API log:hello"));
}

// The shutdown is called from a listener while the game's quit function is still running.
// Unloading at that point would remove code that is being executed, so the loader must survive
// until the next turn.
TEST_F(GameWrapperTest, QuitFromInsideTheGameUnloadsAfterItsCallReturned) {
    auto context = AppContext::desktopContext();
    context->skipSplash = true;
    auto& w = make(context);
    w.signaller.bind([&w](const std::string& c) {
        if (c == GameWrapper::CMD_QUIT_GAME)
            w.shutdownGame();
    });
    w.loadGame(GameWrapper::GAME_URL);
    loop.runTurn();
    LogCapture log;
    gameClass().call("quit");
    ASSERT_TRUE(w.gameLoader) << "nothing goes while the game's call runs";
    loop.runTurn();
    EXPECT_FALSE(w.gameLoader);
    EXPECT_FALSE(w.apiProxy);
    EXPECT_TRUE(w.gameURL.empty());
    const auto& lines = log.lines();
    // Gives the index of the first line with the text, or the number of lines if there is none.
    // The two comparisons below therefore prove both that the lines exist and that the game heard
    // the message before it stopped.
    auto at = [&lines](const std::string& text) {
        return std::find_if(
                   lines.begin(), lines.end(),
                   [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
               lines.begin();
    };
    EXPECT_LT(at("fake game: heard qmwGameQuitting"), at("fake game: stopped"));
    EXPECT_LT(at("fake game: stopped"), long(lines.size()));
    w.notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);  // no link: dropped
    w.shutdownGame();                                   // a second unload does nothing
    w.loadGame(GameWrapper::GAME_URL);
    loop.runTurn();
    loop.runTurn();
    ASSERT_TRUE(w.apiProxy);
    // The list starts afresh, so the reloaded module kept nothing from its first run.
    EXPECT_EQ(heard(), (std::vector<std::string>{"qmwContainerReady", "qmwSetPlatform"}));
}

// The facade is the game's whole view of the host. Functions that are not in its table, such as
// shutdownGame, cannot be reached by name, and an unknown variable gives null.
TEST_F(GameWrapperTest, TheFacadeHoldsOnlyItsTableOfNames) {
    auto& w = make();
    GameConfig::setVariable("wallpaperUrl", "w.png");
    Value facade = w.facade();
    EXPECT_EQ(facade["getConfigVariable"].call({"wallpaperUrl"}).asText(), "w.png");
    EXPECT_TRUE(facade["getConfigVariable"].call({"nothing"}).isNull());
    EXPECT_EQ(facade["getFilePath"].call({"combopicker.clip"}).asText(), "combopicker.clip");
    EXPECT_EQ(facade["getGameServicesName"].call().asText(), "none");
    for (const char* absent : {"showRewardsOverlay", "insightsInit", "shutdownGame", "loadGame",
                               "onGameApiEvent", "notifyGame"})
        EXPECT_FALSE(facade.has(absent)) << absent;
    Value failure;
    // The failure is checked straight after the call without a loop turn, so the callback has to
    // run before gamedataLogStat returns.
    facade["gamedataLogStat"].call(
        {5, "x", Value(), platform::value::Function([&failure](const List& args) {
             failure = args.at(0);
             return Value();
         })});
    EXPECT_EQ(failure["error"].asText(), "GameData API not initialized");
}

TEST_F(GameWrapperTest, TheSignallerCallsInBindingOrder) {
    gamehost::Signaller signaller;
    std::vector<std::string> calls;
    signaller.bind([&](const std::string& c) { calls.push_back("a:" + c); });
    signaller.bind([&](const std::string& c) { calls.push_back("b:" + c); });
    signaller.dispatch("qmLog");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:qmLog", "b:qmLog"}));
}

// No game has been loaded, so there is no link to send through. This call throws, whereas
// notifyGame drops its message in the same situation.
TEST_F(GameWrapperTest, SendingThePlatformWithoutALinkFails) {
    auto& w = make();
    EXPECT_THROW(w.sendPlatformToGame(AppContext::desktopContext()), std::logic_error);
}

}  // namespace
}  // namespace qmgamewrapper

namespace qmgamewrapper {
namespace {

// On the desktop the interstitial becomes a test message. It begins with "Full screen ad called
// with location:", which is 36 characters, and a line break, so the location starts at position
// 37.
TEST_F(GameWrapperTest, WithSettingGsaTheGameStartInterstitialFollowsTheVisibleGame) {
    host.showGameStartAd = true;
    auto context = AppContext::desktopContext();
    context->skipSplash = true;
    auto& w = make(context);
    w.loadGame(GameWrapper::GAME_URL);
    loop.runTurn();
    ASSERT_TRUE(w.gameLoader && w.gameLoader->visible());
    EXPECT_TRUE(loggedAt(0, "Calling show advertisment with location: gameStart"));
    EXPECT_EQ(GameConfig::getVariable("testingMessage")->find("gameStart"), 37u);
}

TEST_F(GameWrapperTest, AnErrorEscapingWhileTheGameRunsIsLoggedAndTheGameGoesOn) {
    auto context = AppContext::desktopContext();
    context->skipSplash = true;
    auto& w = make(context);
    w.loadGame(GameWrapper::GAME_URL);
    loop.runTurn();
    // One report gives two log lines: the message at level 0 and the stack trace at level 2. The
    // link to the game stays in place.
    platform::runtime::ErrorHook::report("boom", "at play()");
    EXPECT_TRUE(loggedAt(0, "Uncaught error in the game: boom"));
    EXPECT_TRUE(loggedAt(2, "Stack trace: at play()"));
    EXPECT_TRUE(w.apiProxy);
    w.shutdownGame();
    // Emptied after the shutdown, so lines written by the shutdown itself do not count. The second
    // report must then find no handler of this wrapper.
    logged.clear();
    platform::runtime::ErrorHook::report("later");
    EXPECT_TRUE(logged.empty());
}

}  // namespace
}  // namespace qmgamewrapper
