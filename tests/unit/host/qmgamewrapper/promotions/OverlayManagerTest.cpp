/*
 * Checks how overlays are placed, layered, shown, hidden and operated, with shipped bundles and
 * small ones written by the tests. A typical test sets up a stage, registers overlays by name,
 * turns the loop until their bundles are read, and then reports game locations; the results are
 * read from the overlay's index on the stage and the id of its current menu. Later tests press
 * buttons or run actions and check what reaches the device store, the link opener and the log. The
 * managers are static, so TearDown has to empty them all.
 */
#include "host/qmgamewrapper/overlays/OverlayManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/net/DeviceSharedObject.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/controllers/SingleAppController.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmgamewrapper/menu/MenuScreen.h"
#include "host/qmgamewrapper/menu/MenuScreenManager.h"
#include "host/qmgamewrapper/overlays/ActionManager.h"
#include "host/qmgamewrapper/overlays/AssetLibrary.h"
#include "host/qmgamewrapper/overlays/XMLOverlay.h"
#include "platform/classic/document/Bundle.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LinkOpener.h"

namespace qmgamewrapper::overlays {
namespace {

namespace fs = std::filesystem;
using platform::classic::document::Bundle;
using platform::runtime::LogCapture;
using platform::sys::LinkOpener;

/// The overlay manager on the host's stage (a plain node stands in for the game module), with the
/// shipped bundles and bundles a test writes in the application folder, a device store on this
/// machine and the virtual clock.
class OverlayManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        fs::copy(fs::path(HO_TEST_APP_DIR) / "fonts", app.path() / "fonts",
                 fs::copy_options::recursive);
        for (const char* name : {"notifyDynamic.clip", "notifyHiddenObject.clip",
                                 "quickLaunch.clip", "directLinks.xml"})
            fs::copy_file(fs::path(HO_TEST_APP_DIR) / name, app.path() / name);
        // The tests that follow read much of their result from the log.
        host->setDebugOutput("true");
        // The record of opened links is static too, so links opened by an earlier test must go.
        LinkOpener::clearOpened();
        GameConfig::variables.clear();
        settings("");
    }
    // Also called inside a test to start a case afresh, so it must bear being run more than once.
    // The shared pointer to the controller is released before the fixture's own, which then drops
    // the last reference held here.
    void TearDown() override {
        OverlayManager::shutdown();
        QMGameWrapper::appController.reset();
        controller.reset();
        ActionManager::clear();
        AssetLibrary::reset();
        net::DeviceSharedObject::instance.reset();
        // The instance and the fetch cache are separate statics; clearing both keeps one test's
        // device data out of the next.
        net::DeviceSharedObject::_fetchCache.clear();
        platform::ext::ExtensionRegistry::clear();
        QMGameWrapper::ORIENTATION = "unknown";
    }

    static void settings(const std::string& texts) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
    }
    /// The host's stage at that size, the game module's place taken by a plain node.
    void stage(int width = 1024, int height = 600) {
        // A square stage counts as portrait. The orientation is set before the display is made and
        // before any overlay is registered.
        QMGameWrapper::ORIENTATION = width > height ? "landscape" : "portrait";
        display = std::make_unique<gamehost::HostDisplay>(width, height, 0);
        // The host's debug panel lies under the overlays, as the game does.
        display->stage()->addChild(host);
        display->stage()->addChild(game);
    }
    // Tests that read or write device data call this first, since it is what gives
    // DeviceSharedObject its instance.
    void store() { net::DeviceSharedObject::prefetch("device-1"); }
    // The bundle and the entry inside it share the name, because an overlay called "promo" is read
    // from promo.xml in promo.clip.
    void bundle(const std::string& name, const std::string& xml) {
        auto bytes = Bundle::pack({{name + ".xml", std::vector<uint8_t>(xml.begin(), xml.end())}});
        std::ofstream(app.path() / (name + ".clip"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    /// An overlay file with one config and menus "root", "101" and "102", each one button.
    static std::string overlayXml(const std::string& config, const std::string& action = "x",
                                  const std::string& inner = "") {
        // The three menus differ only in their id, so the id of the shown menu tells which rule
        // chose it. The config text becomes attributes, and inner becomes child elements of the
        // config, such as an initialMenu.
        std::string xml = "<promotion><config " + config + ">" + inner + "</config>";
        for (const char* id : {"root", "101", "102"})
            xml += std::string("<menu id=\"") + id +
                   "\"><item type=\"button\" medium=\"rect\" width=\"100\" height=\"50\" "
                   "action=\"" +
                   action + "\"/></menu>";
        return xml + "</promotion>";
    }
    void loadAll() {
        // Each bundle takes some turns and they are read one after another; twenty turns cover the
        // few overlays a test registers.
        for (int i = 0; i < 20; ++i)
            loop.runTurn();
    }
    std::shared_ptr<XMLOverlay> overlay(size_t index) const {
        // Overlays keep the order of their registration, and an index past the end throws instead
        // of reading beyond the list.
        return OverlayManager::overlayList().at(index);
    }
    // Gives -1 for an overlay that is not on the stage, so a result of 0 or more means shown.
    int layer(const std::shared_ptr<XMLOverlay>& o) const {
        return o->display->parent() ? display->stage()->getChildIndex(o->display.get()) : -1;
    }
    // The overlay must have been read and have a current menu, since neither is checked here.
    static std::string menuOf(const std::shared_ptr<XMLOverlay>& o) {
        return o->menuManager->currentMenu()->renderData().attribute("id").value();
    }
    /// Releases the pointer over the first button of the overlay's shown menu.
    void pressButton(const std::shared_ptr<XMLOverlay>& o) {
        // One pixel in from the menu's corner lies within the 100 by 50 button of overlayXml().
        // Converting to stage coordinates keeps this true wherever the overlay is aligned.
        auto at = o->menuManager->localToGlobal({1, 1});
        display->stage()->mouseDown(at.x, at.y);
        display->stage()->mouseUp(at.x, at.y);
    }
    /// A game host whose store context lists the given direct links.
    void gameHost(std::shared_ptr<AppContext> context) {
        context->skipSplash = true;
        controller = std::make_shared<controllers::SingleAppController>(
            *display, platform::classic::Rect{0, 0, 1024, 600}, context);
        QMGameWrapper::appController = controller;
    }

    fakes::TempFolder app, storage;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    std::shared_ptr<QMGameWrapper> host = std::make_shared<QMGameWrapper>();
    std::shared_ptr<platform::classic::Group> game = std::make_shared<platform::classic::Group>();
    // Made by stage() and not by SetUp, because tests choose different sizes; it is null until
    // then.
    std::unique_ptr<gamehost::HostDisplay> display;
    // Refers to *display, so it is declared after it and destroyed before it.
    std::shared_ptr<controllers::SingleAppController> controller;
};

// An entry is a name, then optionally a y alignment and an x alignment. The expected numbers
// follow from the stage size: right gives 1024 - 450 = 574 or 600 - 450 = 150, centre gives (600 -
// 450) / 2 = 75, and bottom gives 600 - 135 = 465 or 1024 - 135 = 889. The hidden-object overlay
// centres its origin, at 512 and 300.
TEST_F(OverlayManagerTest, EntriesOfSettingOvrPlaceTheShippedOverlays) {
    struct Case {
        std::string ovr;
        int width, height;
        double x, y;
    } cases[] = {
        {"notifyDynamic", 1024, 600, 574, 0},
        {"notifyDynamic", 600, 1024, 150, 0},
        // An entry that names no x alignment takes the left one over the bundle's "right".
        {"notifyDynamic,bottom", 1024, 600, 0, 465},
        {"notifyDynamic,bottom,center", 600, 1024, 75, 889},
        {"notifyHiddenObject,center,center", 1024, 600, 512, 300},
        {"quickLaunch,top,right", 600, 1024, 150, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ovr + " " + std::to_string(c.width));
        stage(c.width, c.height);
        OverlayManager::registerOverlays(c.ovr);
        loadAll();
        ASSERT_EQ(OverlayManager::overlayList().size(), 1u);
        ASSERT_TRUE(overlay(0)->assetsLoaded);
        EXPECT_EQ(overlay(0)->menuManager->x(), c.x);
        EXPECT_EQ(overlay(0)->menuManager->y(), c.y);
        // Empties the overlay list, or the next case would find two overlays where it expects one.
        TearDown();
    }
}

TEST_F(OverlayManagerTest, ABrokenOverlayStaysHiddenAndHoldsUpNoOther) {
    stage();
    bundle("notXml", "<promotion><config");
    bundle("notAnOverlay", "<html/>");
    LogCapture log;
    // The broken ones come first on purpose: the good one at index 3 loads only if the queue gets
    // past all three failures.
    OverlayManager::registerOverlays("missing;notXml;notAnOverlay;notifyDynamic");
    // Reported before anything is read, so the good overlay must remember the location and show
    // itself once loaded.
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    loadAll();
    EXPECT_TRUE(log.contains("missing.clip failed to load"));
    EXPECT_TRUE(log.contains("notXml.xml is not an overlay file"));
    EXPECT_TRUE(log.contains("notAnOverlay.xml is not an overlay file"));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(layer(overlay(i)), -1) << i;
    EXPECT_EQ(layer(overlay(3)), 1);  // just above the game
    OverlayManager::checkOverlaysWithGameLocation("game_end");
    // This location is listed for the shipped overlay too, so it stays at the same index.
    EXPECT_EQ(layer(overlay(3)), 1);
}

TEST_F(OverlayManagerTest, LocationsShowAndHideByVisibleOnAndAutoHide) {
    stage();
    bundle("plain", overlayXml(R"(visibleOn="main_menu,message")"));
    bundle("sticky", overlayXml(R"(visibleOn="main_menu" autoHide="false")"));
    // The list is split at commas without trimming, so the second entry is " game_end" with its
    // leading space. Only a location spelled the same way matches it.
    bundle("spaced", overlayXml(R"(visibleOn="main_menu, game_end")"));
    OverlayManager::registerOverlays("plain;sticky;spaced");
    loadAll();
    // The steps build on each other. Once up, "sticky" stays through every location, while the
    // other two are hidden by any location they don't list, the empty one included.
    struct Step {
        std::string location;
        bool plain, sticky, spaced;
    } steps[] = {
        {"main_menu", true, true, true},  {"more_games", false, true, false},
        {"main_menu", true, true, true},  {"game_end", false, true, false},  // " game_end"
        {" game_end", false, true, true}, {"message", true, true, false},
        {"", false, true, false},
    };
    for (const auto& s : steps) {
        OverlayManager::checkOverlaysWithGameLocation(s.location);
        EXPECT_EQ(layer(overlay(0)) >= 0, s.plain) << s.location;
        EXPECT_EQ(layer(overlay(1)) >= 0, s.sticky) << s.location;
        EXPECT_EQ(layer(overlay(2)) >= 0, s.spaced) << s.location;
    }
}

TEST_F(OverlayManagerTest, OnlyTheLastLocationBeforeTheBundleIsReadCounts) {
    stage();
    OverlayManager::registerOverlay("notifyDynamic");
    // Each report replaces the one before it. Were both replayed after loading, or only the first,
    // the overlay could end up visible while the game is playing.
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    OverlayManager::checkOverlaysWithGameLocation("playing");
    loadAll();
    EXPECT_EQ(overlay(0)->currentGameLocation, "playing");
    EXPECT_EQ(layer(overlay(0)), -1);
    // The overlay was hidden by the location alone, so it still shows when a matching one arrives.
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    EXPECT_EQ(layer(overlay(0)), 1);
}

TEST_F(OverlayManagerTest, TheMenuComesFromDefaultThenLocationThenTheStoreVariable) {
    stage();
    store();
    // The braces are replaced by a game variable, so the key looked up in the device store is the
    // value of notifyChannel, here notifyAnimals.
    const std::string initial =
        R"(<initialMenu type="determinedByVariable" varName="{notifyChannel}" ifTrue="101" ifFalse="102"/>)";
    // The attribute named after a location picks the menu for it, so game_end gives 102 while
    // main_menu falls back to defaultMenu, 101.
    bundle("byPlace",
           overlayXml(R"(visibleOn="main_menu,game_end" defaultMenu="101" game_end="102")"));
    // Also names a menu for game_end, "root", which never appears below: the initialMenu rule has
    // the last word.
    bundle("byVar", overlayXml(R"(visibleOn="main_menu,game_end" game_end="root")", "x", initial));
    GameConfig::setVariable("notifyChannel", "notifyAnimals");
    OverlayManager::registerOverlays("byPlace;byVar");
    loadAll();
    auto& data = net::DeviceSharedObject::instance->data();
    // Only the exact text "true" picks the ifTrue menu, 101. A key that is not set, "TRUE" and
    // "false" all pick 102. A value stays in the store for later steps until it is replaced.
    struct Step {
        std::string location;
        std::optional<std::string> stored;
        std::string byPlace, byVar;
    } steps[] = {
        {"main_menu", std::nullopt, "101", "102"},
        {"game_end", "true", "102", "101"},
        {"main_menu", "TRUE", "101", "102"},
        {"main_menu", "false", "101", "102"},
    };
    for (const auto& s : steps) {
        if (s.stored)
            data.set("notifyAnimals", platform::value::Value(*s.stored));
        OverlayManager::checkOverlaysWithGameLocation(s.location);
        EXPECT_EQ(menuOf(overlay(0)), s.byPlace) << s.location;
        EXPECT_EQ(menuOf(overlay(1)), s.byVar) << s.location;
    }
}

TEST_F(OverlayManagerTest, WithTheDeviceStoreOffTheVariableMenuIsTheFalseOne) {
    stage();
    // Turns the device store off, and store() is not called either, so the menu's rule has nothing
    // to read from.
    settings(R"(<text lang="dso">skip</text>)");
    OverlayManager::registerOverlay("notifyHiddenObject");
    loadAll();
    LogCapture log;
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    // The overlay still gets a menu: an unreadable key counts as false instead of leaving it
    // without one.
    EXPECT_EQ(menuOf(overlay(0)), "102");
    EXPECT_TRUE(log.contains("no device store, so notifyHiddenObject reads as not set"));
}

TEST_F(OverlayManagerTest, LayerPositionAndForcedScaling) {
    // Needed for the scale checks at the end, which expect the overlay stretched to the stage on
    // each axis by itself.
    settings(R"(<text lang="stg">noScaleForced</text>)");
    stage(1280, 800);
    display->stage()->addChild(std::make_shared<platform::classic::Group>());  // three children
    // Both positions lie outside the stage's range and are brought to its ends: 99 becomes the top
    // and -4 the bottom.
    bundle("top", overlayXml(R"(visibleOn="a" layerPosition="99")"));
    bundle("bottom", overlayXml(R"(visibleOn="a" layerPosition="-4")"));
    OverlayManager::registerOverlays("top;bottom");
    loadAll();
    OverlayManager::checkOverlaysWithGameLocation("a");
    // With three children at 0 to 2, "top" goes in at 3; "bottom" then goes in at 0 and pushes it
    // to 4.
    EXPECT_EQ(layer(overlay(0)), 4);  // on top (3), then "bottom" went under everything
    EXPECT_EQ(layer(overlay(1)), 0);
    EXPECT_EQ(display->stage()->getChildAt(4), overlay(0)->display);
    OverlayManager::checkOverlaysWithGameLocation("a");  // shown again: moved, not added
    EXPECT_EQ(display->stage()->numChildren(), 5);
    EXPECT_EQ(display->stage()->getChildAt(4), overlay(0)->display);
    // The stage is 1280 by 800, and the overlay is laid out for 1024 by 600: 1280 / 1024 = 1.25
    // and 800 / 600 = 1.3333.
    EXPECT_DOUBLE_EQ(overlay(0)->display->scaleX(), 1.25);
    EXPECT_NEAR(overlay(0)->display->scaleY(), 1.3333, 1e-4);
}

TEST_F(OverlayManagerTest, OnActivateLeavesEveryOverlayAsItWas) {
    stage();
    OverlayManager::registerOverlays("notifyDynamic;quickLaunch");
    loadAll();
    // Shows one overlay and leaves the other hidden, so the check covers both states.
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    const auto before = display->stage()->numChildren();
    OverlayManager::onActivate();
    EXPECT_EQ(layer(overlay(0)), 1);
    EXPECT_EQ(layer(overlay(1)), -1);
    EXPECT_EQ(display->stage()->numChildren(), before);
    // The menu is compared as well, since showing the overlay anew could have changed it.
    EXPECT_EQ(menuOf(overlay(0)), "102");
}

TEST_F(OverlayManagerTest, CloseActionsCloseEveryOverlayOfTheName) {
    stage();
    bundle("promo", overlayXml(R"(visibleOn="main_menu")", "close,promo"));
    // Two overlays carry the same name, so pressing the button of one shows whether the action
    // closes both.
    OverlayManager::registerOverlays("notifyDynamic;promo;promo");
    loadAll();
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    // Closing is tried under both of its action names: this one directly, and "close" through the
    // button.
    ActionManager::doAction("closeOverlay,notifyDynamic");
    pressButton(overlay(2));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layer(overlay(i)), -1) << i;
        EXPECT_TRUE(overlay(i)->closedByUser) << i;
    }
    // The notification toggles stay away for the run; any other overlay shows again.
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    EXPECT_EQ(layer(overlay(0)), -1);
    EXPECT_GE(layer(overlay(1)), 0);
    EXPECT_GE(layer(overlay(2)), 0);
}

TEST_F(OverlayManagerTest, SetVarWritesOnlyTheShippedOverlaysKeys) {
    stage();
    store();
    GameConfig::setVariable("notifyChannel", "notifyAnimals");
    OverlayManager::registerOverlay("notifyDynamic");
    auto& data = net::DeviceSharedObject::instance->data();
    // A write passes only for the notification keys, spelled exactly. Here notifyChannel holds
    // notifyAnimals, which may be written, while notifyChannel itself may not; nor may the keys of
    // purchases or coins, another letter case, or a call without a value.
    struct Case {
        std::string action, key;
        bool written;
    } cases[] = {
        {"setVar,notifyHiddenObject,true", "notifyHiddenObject", true},
        {"setVar,notifyAnimals,false", "notifyAnimals", true},
        {"setVar,com.tembrik.moss.lantern_disableAds,true", "com.tembrik.moss.lantern_disableAds",
         false},
        {"setVar,s.coins,900", "s.coins", false},
        {"setVar,s:coins,900", "s:coins", false},
        {"setVar,notifyChannel,x", "notifyChannel", false},
        {"setVar,NotifyHiddenObject,x", "NotifyHiddenObject", false},
        {"setVar,notifyHiddenObject", "notifyHiddenObject", false},  // no value
    };
    for (const auto& c : cases) {
        // Removes what an earlier case may have written, so has() speaks only of this action.
        data.remove(c.key);
        LogCapture log;
        ActionManager::doAction(c.action);
        EXPECT_EQ(data.has(c.key), c.written) << c.action;
        // A refused write logs a line starting with "setVar:" and a successful one logs none, so
        // log and store must agree.
        EXPECT_EQ(!log.contains("setVar:"), c.written) << c.action;
    }
    // What was written is on disk: the store was flushed.
    std::ifstream saved(data.file());
    const std::string text((std::istreambuf_iterator<char>(saved)), {});
    EXPECT_NE(text.find("notifyAnimals"), std::string::npos) << text;
}

TEST_F(OverlayManagerTest, SetVarWithTheDeviceStoreOffDoesNothing) {
    stage();
    settings(R"(<text lang="dso">skip</text>)");
    OverlayManager::registerOverlay("notifyHiddenObject");
    LogCapture log;
    // The key is one that may be written, so the only reason to refuse it is that the store is
    // off.
    ActionManager::doAction("setVar,notifyHiddenObject,true");
    EXPECT_TRUE(log.contains("setVar: the device store is off; notifyHiddenObject is not set"));
}

TEST_F(OverlayManagerTest, AVariableSplicedIntoAButtonCannotAddArgumentsOrActions) {
    stage();
    store();
    // Spliced in as it stands, this value would turn the button's one call into three: a write of
    // notifyAnimals, a write of s.coins and a close.
    GameConfig::setVariable("notifyChannel", "notifyAnimals,true;setVar,s.coins,9;close,x");
    bundle("toggle", overlayXml(R"(visibleOn="a")", "setVar,{notifyChannel},false"));
    OverlayManager::registerOverlay("toggle");
    loadAll();
    OverlayManager::checkOverlaysWithGameLocation("a");
    LogCapture log;
    pressButton(overlay(0));
    auto& data = net::DeviceSharedObject::instance->data();
    // Separators in the value are percent-encoded, ',' as %2C and ';' as %3B, so the whole value
    // stays one key. That key is not among those that may be written, and so nothing is stored.
    EXPECT_FALSE(data.has("s.coins"));
    EXPECT_FALSE(data.has("notifyAnimals"));
    EXPECT_GE(layer(overlay(0)), 0);
    EXPECT_TRUE(
        log.contains("may not set notifyAnimals%2Ctrue%3BsetVar%2Cs.coins%2C9%3Bclose%2Cx"));
}

TEST_F(OverlayManagerTest, OpenAppGoesThroughTheStorePageAndItsSchemes) {
    stage();
    auto context = AppContext::googlePlayContext();
    gameHost(context);
    // Set after the controller was made, which works because both hold the same context object.
    context->directLinks = {{"com.tembrik.listed", "market://details?id=com.tembrik.listed"},
                            {"com.tembrik.bad", "javascript:alert(1)"}};
    OverlayManager::registerOverlay("notifyDynamic");
    struct Case {
        std::string action;
        std::vector<std::string> opened;
    } cases[] = {
        {"openApp,com.tembrik.listed", {"market://details?id=com.tembrik.listed"}},
        {"openApp,com.tembrik.bad", {}},
        {"openApp,other app&x=1",
         {context->defaultDirectLink + "other%20app%26x%3D1&referrer=utm_source%3Dmoss.lantern"}},
    };
    for (const auto& c : cases) {
        LinkOpener::clearOpened();
        LogCapture log;
        ActionManager::doAction(c.action);
        EXPECT_EQ(LinkOpener::opened(), c.opened) << c.action;
        // Drops the eight characters of "openApp,". The line is logged even when the link is then
        // refused.
        EXPECT_TRUE(log.contains("Opening app:" + c.action.substr(8))) << c.action;
    }
}

TEST_F(OverlayManagerTest, OpenAppWithoutAGameHostOnlyLogs) {
    stage();
    // Registering an overlay puts the actions in place, but gameHost() is not called, so there is
    // no app controller to open a page.
    OverlayManager::registerOverlay("notifyDynamic");
    LogCapture log;
    ActionManager::doAction("openApp,com.tembrik.listed");
    EXPECT_TRUE(LinkOpener::opened().empty());
    EXPECT_TRUE(log.contains("openApp: no game host"));
}

TEST_F(OverlayManagerTest, NestedActionsStopAtTheLanguagesBound) {
    stage();
    // A menu whose entry action shows itself again, through the overlay's own switcher.
    bundle(
        "loop",
        R"(<promotion><config visibleOn="a"/><menu id="root"><enterAction action="showMenuloop,root"/></menu></promotion>)");
    OverlayManager::registerOverlay("loop");
    loadAll();
    LogCapture log;
    OverlayManager::checkOverlaysWithGameLocation("a");
    EXPECT_GE(layer(overlay(0)), 0);
    // Reaching the bound drops the further calls but does not undo the showing: the overlay stays
    // up at its menu.
    EXPECT_EQ(menuOf(overlay(0)), "root");
    EXPECT_TRUE(log.contains("nest deeper"));
}

TEST_F(OverlayManagerTest, NoOverlayButtonCanReportARewardedVideo) {
    stage();
    bundle("promo", overlayXml(R"(visibleOn="main_menu")", "rewardedVideoSuccess"));
    bundle("fail",
           overlayXml(R"(visibleOn="main_menu" alignY="bottom" height="50")", "rewardedVideoFail"));
    OverlayManager::registerOverlays("promo;fail");
    loadAll();
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    LogCapture log;
    pressButton(overlay(0));
    pressButton(overlay(1));
    // The buttons do run their actions, but no handler is registered under these names, so the
    // presses end in the log.
    EXPECT_TRUE(log.contains("Unhandled action: rewardedVideoSuccess"));
    EXPECT_TRUE(log.contains("Unhandled action: rewardedVideoFail"));
}

TEST_F(OverlayManagerTest, TheRewardedTestLocationSaysWhetherItShowedAnOverlay) {
    stage();
    bundle("rewardedVideoTest",
           overlayXml(R"(visibleOn="rewardedVideoTesting")", "close,rewardedVideoTest"));
    bundle("sticky", overlayXml(R"(visibleOn="main_menu" autoHide="false")"));
    OverlayManager::registerOverlays("rewardedVideoTest;sticky");
    // False means nothing was shown by this call, yet the location is kept, and the overlay shows
    // itself when its bundle has been read.
    EXPECT_FALSE(OverlayManager::showOverlaysAt("rewardedVideoTesting"));  // not read yet
    loadAll();
    EXPECT_TRUE(layer(overlay(0)) >= 0);  // the remembered location, once read
    // Closes the overlay through its own button; the last call shows that this does not keep it
    // from being shown again.
    pressButton(overlay(0));
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    // The result counts overlays shown for this location, not those that happen to be on the
    // stage.
    EXPECT_FALSE(OverlayManager::showOverlaysAt("elsewhere"));  // "sticky" is up, not shown
    EXPECT_TRUE(OverlayManager::showOverlaysAt("rewardedVideoTesting"));
    EXPECT_GE(layer(overlay(0)), 0);
}

}  // namespace
}  // namespace qmgamewrapper::overlays
