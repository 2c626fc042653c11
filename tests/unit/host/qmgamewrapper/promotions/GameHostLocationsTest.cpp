// The locations the game host and the app controller raise, and the facade's sharing, on the
// paths the game's calls take.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/controllers/SingleAppController.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmgamewrapper/overlays/ActionManager.h"
#include "host/qmgamewrapper/overlays/AssetLibrary.h"
#include "host/qmgamewrapper/overlays/OverlayManager.h"
#include "host/qmgamewrapper/overlays/XMLOverlay.h"
#include "host/qmgamewrapper/quicklaunch/QuickLaunchManager.h"
#include "host/qmgamewrapper/sharing/SharingManager.h"
#include "host/qmgamewrapper/startup/PromotionHooks.h"
#include "platform/classic/document/Bundle.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/runtime/Folders.h"

namespace qmgamewrapper {
namespace {

namespace fs = std::filesystem;
using overlays::OverlayManager;
using platform::value::List;
using platform::value::Value;

/// A game host under a single-game controller on the host's stage, with two overlays of
/// this test ("menu" at the main menu, "message" at the desktop's test location) and the
/// shipped quick-launch overlay, on the virtual clock.
class GameHostLocationsTest : public ::testing::Test {
protected:
    // The fonts and shipped bundles are copied into a temporary application folder so that test
    // bundles can be added beside them. The copies throw when a target exists, so this cannot
    // simply be run again within a test; tests that loop over cases repeat only the stage and
    // orientation steps after TearDown.
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), documents.path());
        fs::copy(fs::path(HO_TEST_APP_DIR) / "fonts", app.path() / "fonts",
                 fs::copy_options::recursive);
        for (const char* name :
             {"quickLaunch.clip", quicklaunch::QuickLaunchManager::BUTTON_PICTURE})
            fs::copy_file(fs::path(HO_TEST_APP_DIR) / name, app.path() / name);
        bundle("menu", R"(visibleOn="main_menu")");
        // With autoHide off, a later location that is not in visibleOn leaves this overlay up.
        bundle("message", R"(visibleOn="message" autoHide="false")");
        // Stands in for the real page, so the more-games test depends only on the locations raised
        // around it.
        controllers::AppController::moreGamesPages = [](const controllers::MoreGamesRequest&) {
            auto page = std::make_shared<platform::classic::Group>();
            page->setName("moreGames");
            return page;
        };
        GameConfig::variables.clear();
        QMGameWrapper::ORIENTATION = "portrait";
        display.stage()->addChild(host);
    }
    // Everything here is static state that would reach the next test. Some tests also call this
    // between their cases, and the framework calls it once more at the end, so each step must bear
    // being run twice.
    void TearDown() override {
        controller.reset();
        QMGameWrapper::appController.reset();
        QMGameWrapper::ctx.reset();
        controllers::AppController::moreGamesPages = nullptr;
        quicklaunch::QuickLaunchManager::shutdown();
        sharing::SharingManager::shutdown();
        OverlayManager::shutdown();
        overlays::ActionManager::clear();
        overlays::AssetLibrary::reset();
        platform::ext::ExtensionRegistry::clear();
        GameConfig::variables.clear();
        QMGameWrapper::ORIENTATION = "unknown";
    }
    // Writes "name.clip" holding a single "name.xml", an overlay whose root menu is one 10 by 10
    // rectangle. The config text is placed as attributes of the config element, so it must be
    // valid there.
    void bundle(const std::string& name, const std::string& config) {
        const std::string xml = "<promotion><config " + config +
                                "/><menu id=\"root\"><item type=\"static\" medium=\"rect\" "
                                "width=\"10\" height=\"10\"/></menu></promotion>";
        auto bytes = platform::classic::document::Bundle::pack(
            {{name + ".xml", std::vector<uint8_t>(xml.begin(), xml.end())}});
        std::ofstream(app.path() / (name + ".clip"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    /// Starts the host's promotions as the start-up does, with these settings and context.
    void start(const std::string& texts, std::shared_ptr<AppContext> context) {
        // The settings come first and the context and controller next, since the overlays and
        // managers registered below are created against them.
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
        QMGameWrapper::ctx = context;
        controller = std::make_shared<controllers::SingleAppController>(
            display, platform::classic::Rect{0, 0, 600, 1024}, context);
        QMGameWrapper::appController = controller;
        // The quick-launch overlay is registered as well as this test's two, so one location can
        // be followed through all three.
        for (const char* name : {"menu", "message", "quickLaunch"})
            startup::PromotionHooks::registerOverlay(name);
        startup::PromotionHooks::createQuickLaunchManager();
        startup::PromotionHooks::createSharingManager();
        // Bundles are read over several turns of the loop. Until an overlay has been read it can
        // only remember a location, so the turns run here to let later calls show it at once.
        for (int i = 0; i < 20; ++i)
            loop.runTurn();
    }
    /// Calls a host operation as the game does, by name.
    Value call(const std::string& name, List args) {
        // Going through the facade also checks that the operation is exposed under the name the
        // game uses; a missing name fails here with that name in the message.
        const Value operation = controller->gameWrapper->facade()[name];
        EXPECT_TRUE(operation.isFunction()) << name;
        return operation.call(args);
    }
    // An overlay counts as shown when its display has a parent. A name that was never registered
    // gives false, the same as a hidden one.
    bool shown(const std::string& name) const {
        for (const auto& o : OverlayManager::overlayList())
            if (o->overlayName == name)
                return o->display->parent() != nullptr;
        return false;
    }

    fakes::TempFolder app, storage, documents;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    // Made from the clock declared above it; members are built in order of declaration.
    platform::runtime::RunLoop loop{clock};
    std::shared_ptr<QMGameWrapper> host = std::make_shared<QMGameWrapper>();
    gamehost::HostDisplay display{600, 1024, 0};
    // Declared after the display it is built on, so it is destroyed first.
    std::shared_ptr<controllers::SingleAppController> controller;
};

TEST_F(GameHostLocationsTest, GameStatesReachTheOverlaysAndThenQuickLaunch) {
    struct Case {
        // The settings text is the only difference between the cases: with "qui" set to true, the
        // same main menu ends with the quick-launch overlay and its button in place of "menu".
        std::string settings;
        bool menu, quickLaunch, button;
    } cases[] = {
        {"", true, false, false},
        // Quick launch raises its location right after the overlays saw the main menu.
        {R"(<text lang="qui">true</text>)", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        start(c.settings, AppContext::desktopContext());
        // "menu" is up at first in both cases. In the second, the location raised by quick launch
        // is not in its visibleOn, so it is hidden again before the call returns.
        call("reportGameState", {Value("main_menu")});
        EXPECT_EQ(shown("menu"), c.menu);
        EXPECT_EQ(shown("quickLaunch"), c.quickLaunch);
        auto& quick = quicklaunch::QuickLaunchManager::getInstance();
        // The button may not exist at all when quick launch is off, so the pointer is tested
        // before its parent.
        EXPECT_EQ(quick.settingsButton && quick.settingsButton->parent(), c.button);
        // A state that none of the overlays lists must take down the overlays and the button
        // alike.
        call("reportGameState", {Value("playing")});
        EXPECT_FALSE(shown("menu"));
        EXPECT_FALSE(shown("quickLaunch"));
        EXPECT_FALSE(quick.settingsButton && quick.settingsButton->parent());
        // Clears the static managers so the next case can start() with other settings. TearDown
        // leaves the orientation at "unknown", so the value SetUp gave it is set again below.
        TearDown();
        display.stage()->addChild(host);
        QMGameWrapper::ORIENTATION = "portrait";
    }
}

TEST_F(GameHostLocationsTest, TheMoreGamesPageRaisesMoreGamesThenTheMainMenu) {
    start("", AppContext::desktopContext());
    call("reportGameState", {Value("main_menu")});
    // Without this the check after showMoreGames() would also pass if the menu had never been
    // shown.
    ASSERT_TRUE(shown("menu"));
    controller->showMoreGames();
    EXPECT_FALSE(shown("menu"));
    // Closing the page brings the menu back without the game reporting its state again.
    controller->closeMoreGames();
    EXPECT_TRUE(shown("menu"));
}

TEST_F(GameHostLocationsTest, TheDesktopShowsTestMessagesInPlaceOfAdvertsAndScores) {
    // Each row gives an operation, its arguments, game variables to add, and the beginning of the
    // message expected in "testingMessage". Scores keep their own form, 1200 without decimals and
    // 12.5 with them, and submitScore works with or without its third argument.
    struct Case {
        std::string operation;
        List args;
        std::string vars;
        std::string text;
    } cases[] = {
        {"showAdvertisement",
         {Value("game_end")},
         "",
         "Full screen ad called with location:\ngame_end\n\nThe actual ad system used will "
         "change over time. We monitor and adjust to run the best performing networks."},
        {"chartBoostShowInterstitial", {}, "", "Full screen ad called with location:\n\n\n"},
        {"submitScore",
         {Value("board"), Value(1200), Value("")},
         "",
         "Submitting score of:1200\n with leaderboard id:board\n\n If you want to display a "
         "leaderboard you must call displayScoreboard"},
        {"submitScore", {Value("board"), Value(12.5)}, "", "Submitting score of:12.5\n"},
        {"reportGameState",
         {Value("main_menu")},
         "showAdOnMainMenu,true",
         "Full screen ad called with location:\nmain_menu_auto_ad\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        start("", AppContext::desktopContext());
        // Added before the call, since the last row's advert depends on showAdOnMainMenu at the
        // moment the main menu is reported. TearDown clears it again.
        if (!c.vars.empty())
            GameConfig::addVariables(c.vars);
        call(c.operation, c.args);
        // Only the beginning is compared, so a row may leave out the rest of a long text. A
        // variable that was never set becomes an empty string, which cannot start with any row's
        // text.
        EXPECT_TRUE(GameConfig::getVariable("testingMessage").value_or("").starts_with(c.text));
        EXPECT_TRUE(shown("message"));
        TearDown();
        display.stage()->addChild(host);
        QMGameWrapper::ORIENTATION = "portrait";
    }
}

TEST_F(GameHostLocationsTest, OtherStoresShowNoTestMessage) {
    start("", AppContext::googlePlayContext());
    call("showAdvertisement", {Value("game_end")});
    call("submitScore", {Value("board"), Value(5)});
    // Both halves are checked: no text is stored, and no location is raised that would show the
    // overlay.
    EXPECT_FALSE(GameConfig::getVariable("testingMessage"));
    EXPECT_FALSE(shown("message"));
}

TEST_F(GameHostLocationsTest, TheGameSharesThroughTheSharingExtension) {
    // Installed before start(), so the extension is already there when the sharing manager is
    // created.
    auto ext = platform::ext::ScriptedExtension::install(sharing::SharingManager::EXTENSION_ID);
    ext->reply("shareText", Value());
    ext->reply("shareFile", Value());
    start("", AppContext::desktopContext());
    call("shareText", {Value("t"), Value("m")});
    // A picture crosses the facade as a record of width, height and a flat pixel list; here 2 by 1
    // with two pixels, so the sizes agree.
    Value picture = Value::record();
    picture.set("width", 2);
    picture.set("height", 1);
    picture.set("pixels", List{Value(0xFFFF0000u), Value(0xFF0000FFu)});
    call("shareImage", {picture, Value("t"), Value("m")});
    EXPECT_EQ(ext->callCount("shareText"), 1u);
    EXPECT_EQ(ext->callCount("shareFile"), 1u);
    // The image is shared as a file, so it must first have been written to the documents folder.
    EXPECT_TRUE(fs::exists(documents.path() / "image_for_share.jpg"));
    // What is not a picture of its stated size shares nothing.
    picture.set("width", 3);
    call("shareImage", {picture, Value("t"), Value("m")});
    call("shareImage", {Value("not a picture"), Value("t"), Value("m")});
    // Still the one call from the valid picture: neither the wrong size nor the plain string
    // reached the extension.
    EXPECT_EQ(ext->callCount("shareFile"), 1u);
}

}  // namespace
}  // namespace qmgamewrapper
