/*
 * Drives quick launch on a real host stage, with a scripted extension answering for the device. A
 * test loads the settings, installs an extension if it needs one, and only then calls
 * getInstance(), because the manager is expected to have settled whether it is active by the time
 * that call returns. Reporting the location main_menu then puts the button on the stage, calls the
 * extension and raises the overlay's own location. Results are read from the stage's children, the
 * extension's call counts and the captured log. The managers and the extension registry are
 * static, so each test has to leave them empty.
 */
#include "host/qmgamewrapper/quicklaunch/QuickLaunchManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmgamewrapper/menu/MenuScreenManager.h"
#include "host/qmgamewrapper/overlays/ActionManager.h"
#include "host/qmgamewrapper/overlays/AssetLibrary.h"
#include "host/qmgamewrapper/overlays/OverlayManager.h"
#include "host/qmgamewrapper/overlays/XMLOverlay.h"
#include "platform/classic/MouseEvents.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::quicklaunch {
namespace {

namespace fs = std::filesystem;
using overlays::ActionManager;
using overlays::OverlayManager;
using platform::ext::ScriptedExtension;
using platform::runtime::LogCapture;

/// Quick launch on the host's stage with the demo content's button picture and quick-launch
/// overlay; the lock-screen extension is a scripted fake.
class QuickLaunchManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        fs::copy(fs::path(HO_TEST_APP_DIR) / "fonts", app.path() / "fonts",
                 fs::copy_options::recursive);
        // The application folder starts as an empty temporary folder. quickLaunch.clip is the
        // bundle behind the overlay that two tests register as "quickLaunch".
        for (const char* name : {QuickLaunchManager::BUTTON_PICTURE, "quickLaunch.clip"})
            fs::copy_file(fs::path(HO_TEST_APP_DIR) / name, app.path() / name);
        host->setDebugOutput("true");
        // Static, so TearDown puts "unknown" back for the tests that follow.
        QMGameWrapper::ORIENTATION = "portrait";
        // The width of 600 is the right edge that the button's position is checked against.
        display = std::make_unique<gamehost::HostDisplay>(600, 1024, 0);
        display->stage()->addChild(host);
    }
    // Runs before the fixture's members are destroyed, so the managers shut down while the stage
    // and the host still exist.
    void TearDown() override {
        QuickLaunchManager::shutdown();
        OverlayManager::shutdown();
        ActionManager::clear();
        overlays::AssetLibrary::reset();
        platform::ext::ExtensionRegistry::clear();
        QMGameWrapper::ORIENTATION = "unknown";
    }
    // Wraps the given text entries in a minimal descriptor. The table test calls this once per row
    // and relies on each load replacing the settings of the row before.
    static void settings(const std::string& qui) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + qui +
                            "</description></application>");
    }
    /// A lock-screen extension that answers every call, or fails the one named.
    std::shared_ptr<ScriptedExtension> lockScreen(const std::string& failing = "") {
        auto ext = ScriptedExtension::install(QuickLaunchManager::EXTENSION_ID);
        // The comparison is by text, since failing is a std::string. A name that matches none of
        // the three leaves them all answering. A named function fails with "no lock screen", which
        // the tests look for in the log.
        for (const char* f : {"initialize", "showOptIn", "showSettings"})
            if (f == failing)
                ext->fail(f, "no lock screen");
            else
                ext->reply(f, platform::value::Value());
        return ext;
    }
    // Counts matches instead of stopping at the first, so a button added twice would show up as 2.
    // The null check makes the result 0 while the manager has no button.
    int buttonsOnStage(const QuickLaunchManager& m) const {
        int n = 0;
        for (int i = 0; i < display->stage()->numChildren(); ++i)
            n += m.settingsButton && display->stage()->getChildAt(i) == m.settingsButton;
        return n;
    }
    // Gives work queued on the loop, such as the loading of a registered overlay, turns to finish.
    // Tests that look at the overlay or tap it call this after registering it.
    void run() {
        for (int i = 0; i < 20; ++i)
            loop.runTurn();
    }

    fakes::TempFolder app, storage;
    // Declared before the loop because members are initialised in order of declaration and the
    // loop is built from the clock.
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    std::shared_ptr<QMGameWrapper> host = std::make_shared<QMGameWrapper>();
    std::unique_ptr<gamehost::HostDisplay> display;
};

TEST_F(QuickLaunchManagerTest, QuickLaunchStartsOnlyWithTheSettingAndAWorkingExtension) {
    // The first three rows lack the exact text "true"; "True" with a capital counts as off. The
    // next two have the setting but no usable extension, once because none is installed and once
    // because initialize fails, and each must leave its own log line. Only the last row becomes
    // active.
    struct Case {
        std::string settings;
        bool installed;
        std::string failing;
        bool active;
        std::string line;
    } cases[] = {
        {"", true, "", false, ""},
        {R"(<text lang="qui">false</text>)", true, "", false, ""},
        {R"(<text lang="qui">True</text>)", true, "", false, ""},
        {R"(<text lang="qui">true</text>)", false, "", false, "no lock-screen extension"},
        {R"(<text lang="qui">true</text>)", true, "initialize", false, "did not start"},
        {R"(<text lang="qui">true</text>)", true, "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings + c.failing);
        settings(c.settings);
        auto ext = c.installed ? lockScreen(c.failing) : nullptr;
        // Capture starts before getInstance(), since the lines about a missing or failing
        // extension are written while the manager is created.
        LogCapture log;
        auto& m = QuickLaunchManager::getInstance();
        EXPECT_EQ(m.active, c.active);
        if (!c.line.empty())
            EXPECT_TRUE(log.contains(c.line));
        // Called for inactive rows too: there it must add no button, raise no location and leave
        // showOptIn uncalled.
        QuickLaunchManager::checkOverlaysWithGameLocation("main_menu");
        EXPECT_EQ(buttonsOnStage(m), c.active ? 1 : 0);
        EXPECT_EQ(log.contains("showQuickLaunchSettingsOverlay"), c.active);
        if (ext)
            EXPECT_EQ(ext->callCount("showOptIn"), c.active ? 1u : 0u);
        // Without the shutdown, the next row would get the manager already created. Without the
        // clear, the fourth row, which installs nothing, would still find the extension of the
        // third.
        QuickLaunchManager::shutdown();
        platform::ext::ExtensionRegistry::clear();
    }
}

TEST_F(QuickLaunchManagerTest, TheButtonFollowsTheMainMenuAtTheTopRight) {
    settings(R"(<text lang="qui">true</text>)");
    auto ext = lockScreen();
    OverlayManager::registerOverlay("quickLaunch");
    auto& m = QuickLaunchManager::getInstance();
    run();
    LogCapture log;
    QuickLaunchManager::checkOverlaysWithGameLocation("main_menu");
    // The new group lands on top of the button, so the second visit to the main menu has to bring
    // the button back to the front without adding it twice.
    display->stage()->addChild(std::make_shared<platform::classic::Group>());
    QuickLaunchManager::checkOverlaysWithGameLocation("main_menu");
    EXPECT_EQ(ext->callCount("showOptIn"), 2u);
    EXPECT_EQ(buttonsOnStage(m), 1);
    EXPECT_EQ(display->stage()->getChildAt(display->stage()->numChildren() - 1),
              m.settingsButton);  // above everything, again
    // Checked first because a button without a loaded picture could meet the next check with width
    // 0 at x 600.
    ASSERT_GT(m.settingsButton->width(), 0);
    EXPECT_EQ(m.settingsButton->x() + m.settingsButton->width(), 600);
    EXPECT_EQ(m.settingsButton->y(), 0);
    auto overlay = OverlayManager::overlayList().at(0);
    // The overlay manager was never told of a location here directly, so the overlay can only be
    // on show through the one quick launch raised.
    EXPECT_TRUE(overlay->display->parent());

    QuickLaunchManager::checkOverlaysWithGameLocation("playing");
    EXPECT_EQ(buttonsOnStage(m), 0);
    EXPECT_EQ(ext->callCount("showOptIn"), 2u);
    // Adds 1 for each line that holds the text. Two visits to main_menu give 2, and "playing" must
    // add nothing.
    size_t raised = 0;
    for (const auto& line : log.lines())
        raised += line.find("location of:showQuickLaunchSettingsOverlay") != std::string::npos;
    EXPECT_EQ(raised, 2u);
}

TEST_F(QuickLaunchManagerTest, TheButtonAndTheOverlaysActionOpenTheSettings) {
    settings(R"(<text lang="qui">true</text>)");
    auto ext = lockScreen();
    OverlayManager::registerOverlay("quickLaunch");
    auto& m = QuickLaunchManager::getInstance();
    run();
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    QuickLaunchManager::checkOverlaysWithGameLocation("main_menu");
    m.settingsButton->dispatchEventWith(platform::classic::mouse_events::CLICK, true);
    EXPECT_EQ(ext->callCount("showSettings"), 1u);
    // The shipped overlay's panel: a tap on it runs "showQuickLaunchSettings".
    auto at = OverlayManager::overlayList().at(0)->menuManager->localToGlobal({20, 60});
    // mouseDown and mouseUp take stage coordinates, so the point (20, 60) inside the menu is
    // converted first. Press and release at the same point make one tap.
    display->stage()->mouseDown(at.x, at.y);
    display->stage()->mouseUp(at.x, at.y);
    // The count is cumulative: one call from the button's click and one from the tap.
    EXPECT_EQ(ext->callCount("showSettings"), 2u);
}

TEST_F(QuickLaunchManagerTest, AFailingExtensionCallOnlyLogs) {
    settings(R"(<text lang="qui">true</text>)");
    auto ext = lockScreen("showSettings");
    // Replaces the reply that lockScreen() scripted for showOptIn. initialize still answers, so
    // the manager starts and both failures happen in an active one.
    ext->fail("showOptIn", "busy");
    auto& m = QuickLaunchManager::getInstance();
    LogCapture log;
    QuickLaunchManager::checkOverlaysWithGameLocation("main_menu");
    ActionManager::doAction(QuickLaunchManager::SETTINGS_ACTION);
    EXPECT_TRUE(log.contains("QuickLaunchManager: showOptIn failed: busy"));
    EXPECT_TRUE(log.contains("QuickLaunchManager: showSettings failed: no lock screen"));
    // The failed showOptIn must not keep the button off the stage.
    EXPECT_EQ(buttonsOnStage(m), 1);
}

// The action has a handler only while quick launch is active. Otherwise it falls through to the
// action manager's "Unhandled action" line.
TEST_F(QuickLaunchManagerTest, InactiveTheSettingsActionIsUnhandled) {
    settings("");
    QuickLaunchManager::getInstance();
    LogCapture log;
    ActionManager::doAction(QuickLaunchManager::SETTINGS_ACTION);
    EXPECT_TRUE(log.contains("Unhandled action: showQuickLaunchSettings"));
}

}  // namespace
}  // namespace qmgamewrapper::quicklaunch
