/*
 * Runs the host's whole startup on a virtual clock and follows it mostly through the lines of the
 * native log. start() writes an application descriptor from the given settings, builds the host
 * and adds it to the stage, which runs the immediate steps; the delayed ones, among them the
 * making of the controller, wait until the loop has run 1000 ms. Between the two a test can fill
 * the store or raise its sync event. The context, the controller, the ad manager and the store are
 * static, so tests read them there once start() has run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "fakes/extensions/ToolLog.h"
#include "host/net/DeviceSharedObject.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/InterstitialAdManager.h"
#include "host/qmgamewrapper/controllers/MultiAppController.h"
#include "host/qmgamewrapper/controllers/SingleAppController.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmnotifyservice/QMNotifyExtension.h"
#include "host/tessid/Tessid.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LocalNotifications.h"
#include "platform/sys/RatingPrompt.h"

namespace qmgamewrapper {
namespace {

using net::DeviceSharedObject;
using Strings = std::vector<std::string>;

/// The host document on a 1024 by 600 stage and the virtual clock, started from a descriptor
/// written with the given settings into an application folder without a game module. The
/// native log is a scripted tool extension.
class StartupTest : public ::testing::Test {
protected:
    // Must come before start(), which writes the descriptor into this application folder for the
    // host to find.
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
    }
    void TearDown() override {
        // The host goes before its stage does, as at the end of the app's run.
        if (document && document->parent())
            display.stage()->removeChild(document.get());
        document.reset();
        // These settings belong to the process and not to the fixture. A test that switched rating
        // prompts or notifications on would otherwise change the startup of the next one.
        platform::ext::ExtensionRegistry::clear();
        GameConfig::variables.clear();
        platform::runtime::Application::instance().setIdleMode(platform::runtime::IdleMode::Normal);
        platform::sys::RatingPrompt::setSupported(false);
        platform::sys::LocalNotifications::setSupported(false);
    }

    // The texts go into the description unchanged, so they must be well-formed XML. A test that
    // starts a second host first removes and resets the one before.
    void start(const std::string& texts) {
        // The stream is a temporary that closes at the end of this statement, so the descriptor is
        // complete on disk before the host is constructed.
        std::ofstream(app.path() / "application.xml")
            << "<application><id>moss.lantern</id><initialWindow><renderMode>gpu</renderMode>"
               "</initialWindow><description>"
            << texts << "</description></application>";
        document = std::make_shared<QMGameWrapper>(display);
        display.stage()->addChild(document);
    }
    /// The native log, without its tag.
    Strings native() const {
        Strings lines;
        // Cuts off the tag and the two characters that follow it. A line shorter than that would
        // make substr throw.
        for (const auto& line : tools.lines())
            lines.push_back(line.substr(std::string(QMGameWrapper::LOG_TAG).size() + 2));
        return lines;
    }
    size_t count(const std::string& fragment) const {
        size_t n = 0;
        // Adds 0 or 1 for each line, so a fragment that occurs twice within one line still counts
        // once.
        for (const auto& line : native())
            n += line.find(fragment) != std::string::npos;
        return n;
    }
    /// Each fragment is found in a later native line than the one before it.
    void expectInOrder(const Strings& fragments) const {
        // One index moves through the log and steps past each match, so a single line cannot serve
        // two fragments, and listing the same fragment twice asks for two lines. Other lines may
        // lie between the matches. Each call starts again from the first line, so the order
        // between two separate calls is not checked.
        const Strings lines = native();
        size_t at = 0;
        for (const auto& fragment : fragments) {
            while (at < lines.size() && lines[at].find(fragment) == std::string::npos)
                ++at;
            // Returns from this helper only; the calling test carries on with the failure
            // recorded.
            ASSERT_LT(at, lines.size()) << "not found in order: " << fragment;
            ++at;
        }
    }
    // Builds one descriptor entry. The value is not escaped, so it must not contain characters
    // that have a meaning in XML.
    static std::string setting(const std::string& key, const std::string& value) {
        return "<text lang=\"" + key + "\">" + value + "</text>";
    }
    // The store key of the pending message. It contains the application id, moss.lantern, that
    // start() writes into the descriptor.
    static std::string messageKey() { return "com.tembrik.moss.lantern_message"; }

    fakes::TempFolder app, storage;
    // Time passes only when a test runs the loop, so waiting thirty seconds costs no real time.
    // The clock is declared before the loop that is built on it.
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    gamehost::HostDisplay display{1024, 600, 0};
    fakes::extensions::ToolLog tools;
    // Catches the ordinary log, where debug output goes with "dbg" set to "true"; with "logcat"
    // the debug lines go to the native log in tools instead.
    platform::runtime::LogCapture log;
    std::shared_ptr<QMGameWrapper> document;
};

TEST_F(StartupTest, TheStepsRunInOrderAndTheDelayedOnesASecondLater) {
    // "Multi" with a capital must not select the launcher: the mode is matched exactly, and this
    // run ends with the single-app controller.
    start(setting("dbg", "logcat") + setting("mod", "Multi"));
    expectInOrder({"Orientation:landscape", "immediateStartup()", "Starting DSO with context:null",
                   "tessid:"});
    EXPECT_EQ(count("delayedStartup"), 0u);
    // Stops one millisecond short of the delay, so the delayed steps must start at 1000 ms and not
    // before. The loading label is still up at 999 and gone after the last millisecond.
    loop.runFor(999);
    EXPECT_EQ(count("delayedStartup"), 0u);
    EXPECT_TRUE(document->getChildByName("loadingLabel"));
    loop.runFor(1);
    // "Fully Initialized." is listed twice because two lines carry it. One is written natively
    // whatever the settings, and the other appears only with debug output on.
    expectInOrder({"delayedStartup", "Local notifications are not supported on this device.",
                   "Tap to resume: false", "Creating QuickLaunchManager", "Single.",
                   "Fully Initialized.", "Fully Initialized.", "Loading game:game.clip"});
    EXPECT_FALSE(document->getChildByName("loadingLabel"));
    EXPECT_TRUE(document->fullyInitialized());
    EXPECT_TRUE(
        dynamic_cast<controllers::SingleAppController*>(QMGameWrapper::appController.get()));
    EXPECT_TRUE(QMGameWrapper::appController->gameWrapper->gameServicesAPI);
    EXPECT_EQ(display.stage()->quality(), platform::classic::Quality::Low);
    EXPECT_EQ(platform::runtime::Application::instance().idleMode(),
              platform::runtime::IdleMode::KeepAwake);
}

TEST_F(StartupTest, WithoutDebugOutputOnlyTheNativeStartLinesAreWrittenAndNoDeviceId) {
    // Plants recognisable values in the settings so that a leak into the log can be found by
    // searching for them.
    start(setting("cbi", "app-id-771") +
          setting("xpl", "appHandle,handle-9;appSecret,S3CRET-8008"));
    loop.runFor(1000);
    EXPECT_EQ(native(), (Strings{"immediateStartup()", "delayedStartup", "Fully Initialized."}));
    // An empty id would make the search below fail, since find returns 0 for an empty string, so
    // the check cannot pass for want of an id.
    const std::string deviceId = tessid::Tessid::getTessid();
    for (const auto& line : log.lines())
        for (const auto& secret : Strings{"app-id-771", "handle-9", "S3CRET-8008", deviceId})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(StartupTest, TheDebugLogShowsTheDeviceIdButNoKey) {
    start(setting("dbg", "true") + setting("cbi", "app-id-771") + setting("ctx", "googleplay"));
    loop.runFor(1000);
    EXPECT_TRUE(log.contains("[DEBUG] tessid:" + tessid::Tessid::getTessid()));
    EXPECT_TRUE(log.contains("[DEBUG] Starting DSO with context:googleplay"));
    // Debug output may show the device id, as checked above, but the value of "cbi" must stay out
    // of it even so.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("app-id-771"), std::string::npos) << line;
}

TEST_F(StartupTest, WithoutAContextTheStoreHasNoneAndTheDesktopContextIsChosen) {
    start(setting("dbg", "logcat"));
    // The store's context is an empty string here, although the startup log prints it as "null".
    // The loop has not run, so the platform context is already chosen in the immediate steps.
    EXPECT_EQ(DeviceSharedObject::instance->context, "");
    EXPECT_EQ(QMGameWrapper::ctx->getPlatformName(), "desktop");
}

TEST_F(StartupTest, PublisherModeRegistersNoOverlays) {
    // An empty "kbz" is enough: the presence of the entry switches publisher mode on, not its
    // value.
    start(setting("dbg", "logcat") + setting("kbz", "") + setting("ovr", "a.xml;b.xml"));
    loop.runFor(1000);
    expectInOrder({"Skipping overlays, using vendamix"});
    EXPECT_EQ(count("Setting up game overlays"), 0u);
    EXPECT_EQ(count("a.xml"), 0u);
}

TEST_F(StartupTest, OverlaysAreRegisteredInTheOrderOfTheSetting) {
    start(setting("dbg", "logcat") + setting("ovr", "a.xml;b.xml"));
    loop.runFor(1000);
    // Both files must be registered before the quick launch manager is created, in the order the
    // semicolon list gives them.
    expectInOrder({"Setting up game overlays", "a.xml", "b.xml", "Creating QuickLaunchManager"});
    EXPECT_TRUE(QMGameWrapper::interstitialAdManager);
}

TEST_F(StartupTest, PublisherModeOnGooglePlayNotifiesThroughTheConnectorOnly) {
    // The extension is installed so that the missing calls checked at the end come from publisher
    // mode and not from an absent extension.
    auto poll =
        platform::ext::ScriptedExtension::install(qmnotifyservice::QMNotifyExtension::EXTENSION_ID);
    start(setting("dbg", "logcat") + setting("kbz", "") + setting("ctx", "googleplay") +
          setting("not", "a;b"));
    loop.runFor(1000);
    expectInOrder({"Notifications enabled:", "Creating poll service for:a",
                   "Using Vendamix to notify channel:a", "Creating poll service for:b",
                   "Using Vendamix to notify channel:b", "Fully Initialized."});
    EXPECT_EQ(poll->callCount("checkPollService"), 0u);
}

TEST_F(StartupTest, ABadPollChannelFailsAloneAndTheNextIsStillTried) {
    auto poll =
        platform::ext::ScriptedExtension::install(qmnotifyservice::QMNotifyExtension::EXTENSION_ID);
    // With empty but successful answers to both calls, the bad channel name is the only thing left
    // that can fail.
    poll->reply("initExtension", {});
    poll->reply("checkPollService", {});
    start(setting("dbg", "logcat") + setting("ctx", "googleplay") +
          setting("not", "news;bad.name;daily"));
    loop.runFor(1000);
    expectInOrder({"Creating poll service for:news", "Creating poll service for:bad.name",
                   std::string("Error creating poll service:") +
                       qmnotifyservice::QMNotifyExtension::BAD_CHANNEL,
                   "Creating poll service for:daily", "Fully Initialized."});
    // Three channels are listed but only two calls arrive, so "bad.name" is refused before it
    // reaches the extension.
    ASSERT_EQ(poll->callCount("checkPollService"), 2u);
}

TEST_F(StartupTest, StoreDefaultsFillOnlyWhatTheStoreLacksAndThePendingMessageIsRaised) {
    // Semicolons separate the defaults and a comma separates name from value, so this gives music
    // the value "on" and hints the value "3".
    start(setting("dbg", "logcat") + setting("dso", "music,on;hints,3"));
    auto& store = *DeviceSharedObject::instance;
    // Set before the sync event, as if the store had brought it along. The default "on" must then
    // leave "off" alone, while hints, which is missing, gets its default as text.
    store.data().set("music", "off");
    store.data().set(messageKey(), "complete");
    store.dispatchEventWith(DeviceSharedObject::EVENT_SYNCED);
    expectInOrder({"DSO is ready.  Check for any default variables.", "Found dso default values",
                   "Variable:music already exists. With a value of:off",
                   "Variable:hints does not exist yet.  Setting default value of :3",
                   "Checking for:" + messageKey(), "Message of:complete"});
    EXPECT_EQ(store.data().get("music").asText(), "off");
    EXPECT_EQ(store.data().get("hints").asText(), "3");
    // Raising the message does not remove it from the store.
    EXPECT_EQ(store.data().get(messageKey()).asText(), "complete");
    // Only the first sync is handled.
    store.dispatchEventWith(DeviceSharedObject::EVENT_SYNCED);
    EXPECT_EQ(count("Found dso default values"), 1u);
}

TEST_F(StartupTest, WithoutAStoreMessageOnlyClearingSetsOneForTheNextStart) {
    start(setting("dbg", "logcat") + setting("dso", "music,on") + setting("clr", "true"));
    auto& store = *DeviceSharedObject::instance;
    // The message must be in the store before this event for it to be found, and here there is
    // none. Because "clr" is set, one is written afterwards, too late for this run but kept in the
    // store.
    store.dispatchEventWith(DeviceSharedObject::EVENT_SYNCED);
    EXPECT_EQ(count("No Message Found"), 1u);
    EXPECT_EQ(store.data().get(messageKey()).asText(), "appgratis.xml");
}

TEST_F(StartupTest, AStoreThatAnswersBeforeTheControllerIsPassedOnOnceItExists) {
    start(setting("dbg", "logcat") + setting("dso", "music,on"));
    // Raised before the loop has run, when there is no controller to hear it. The host has to
    // remember the answer and pass it on once the delayed steps have made the controller.
    DeviceSharedObject::instance->dispatchEventWith(DeviceSharedObject::EVENT_SYNCED);
    EXPECT_FALSE(QMGameWrapper::appController);
    loop.runFor(1000);
    ASSERT_TRUE(QMGameWrapper::appController);
    EXPECT_TRUE(QMGameWrapper::appController->gameWrapper->dsoReady);
    expectInOrder({"DSO is ready.", "Single.", "GameWrapper::onDSOReady"});
}

TEST_F(StartupTest, AStoreWithoutServerIsOfflineAndTheGameHostHearsIt) {
    start(setting("dbg", "logcat"));
    loop.runFor(1000);
    // The test raises no event: without a server the store goes offline by itself, and does so
    // before the controller exists. The game host is told later and counts the store as ready all
    // the same, so that it does not wait for one.
    expectInOrder({"DSO is offline.  Dumping values.", "Single.", "GameWrapper::onDSOFailed"});
    EXPECT_TRUE(QMGameWrapper::appController->gameWrapper->dsoReady);
}

TEST_F(StartupTest, TheLauncherBuildMakesTheLauncherControllerAndStartsItLast) {
    start(setting("dbg", "logcat") + setting("mod", "multi"));
    loop.runFor(1000);
    // The wait timer line must come after initialisation has finished, which shows that the
    // controller is started last and not when it is made.
    expectInOrder({"Fully Initialized.", "starting wait timer"});
    EXPECT_EQ(count("Single."), 0u);
    // A failure while making the controller would be caught and logged under this text, so the
    // count shows that it was made without one.
    EXPECT_EQ(count("Error creating MultiAppController: "), 0u);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<controllers::MultiAppController>(QMGameWrapper::appController));
}

TEST_F(StartupTest, StageQualityFollowsTheSetting) {
    // A value that is not known, such as "ultra", falls back to Low, the quality a start without
    // the setting also gets.
    const std::vector<std::pair<std::string, platform::classic::Quality>> cases = {
        {"best", platform::classic::Quality::Best},
        {"medium", platform::classic::Quality::Medium},
        {"ultra", platform::classic::Quality::Low},
    };
    for (const auto& [value, quality] : cases) {
        start(setting("qua", value));
        loop.runFor(1000);
        EXPECT_EQ(display.stage()->quality(), quality) << value;
        // The stage lives through all the cases, so each host is taken off it before the next one
        // starts.
        display.stage()->removeChild(document.get());
        document.reset();
    }
}

TEST_F(StartupTest, TheDesktopHasNoRatingPrompt) {
    // The setting asks for a prompt, but the platform's support is left off, so neither the box
    // nor its flag may be set.
    start(setting("rat", "5"));
    loop.runFor(1000);
    EXPECT_FALSE(document->rateBox);
    EXPECT_FALSE(document->useRateBox);
}

TEST_F(StartupTest, TheRatingPromptCountsTheEventsOfItsSetting) {
    // Support must be on before the host starts, since the box is made during startup only where
    // prompts are supported.
    platform::sys::RatingPrompt::setSupported(true);
    start(setting("rat", "5"));
    loop.runFor(1000);
    ASSERT_TRUE(document->rateBox);
    EXPECT_TRUE(document->useRateBox);
    EXPECT_EQ(document->rateBox->conditions().eventsUntilPrompt, 5);
    // The descriptor gives no texts for the prompt, so these are the defaults.
    EXPECT_EQ(document->rateBox->texts().title, "Rate This Game");
    EXPECT_EQ(document->rateBox->texts().message,
              "If you like this app, please take a moment to rate it.  Thanks!");
}

TEST_F(StartupTest, TheTestNotificationComesBackToTheHostAfterThirtySeconds) {
    platform::sys::LocalNotifications::setSupported(true);
    start(setting("dbg", "logcat") + setting("loc", "true"));
    loop.runFor(1000);
    ASSERT_TRUE(document->localNotifications());
    const auto scheduled = document->localNotifications()->scheduled();
    // Guards the reads of the first entry below and shows that the test notification is scheduled
    // once.
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, 100);
    EXPECT_EQ(scheduled[0].title, "Come back!");
    // The notification is scheduled during the delayed steps, so its thirty seconds run from there
    // and end about 31000 ms after the start.
    loop.runFor(30000);
    expectInOrder({"OnNotification",
                   "notificationReceived: Come back!/ Hey, you should come play some more. /"});
    // The notification's data must come back with it, in exactly one line.
    EXPECT_EQ(count("\"coins\":50"), 1u);
}

TEST_F(StartupTest, WithoutLocalNotificationsTheTestNotificationWritesItsLine) {
    start(setting("dbg", "logcat") + setting("loc", "true"));
    loop.runFor(1000);
    // The failed test notification writes its line and startup still runs to the end.
    expectInOrder({"Local notifications are not supported on this device.",
                   "Error testing local notification", "Fully Initialized."});
}

}  // namespace
}  // namespace qmgamewrapper

namespace qmgamewrapper {
namespace {

TEST_F(StartupTest, ANetworkThatCannotBeSetUpWritesItsLineAndTheNextIsSetUp) {
    // The HyprMX facade fails without its extension; Vungle comes later in the order.
    start(setting("dbg", "logcat") + setting("hyp", "") + setting("vun", ""));
    expectInOrder({"Error setting up HyprMX Network"});
    EXPECT_EQ(count("Error setting up vungle newtork"), 0u);
    // The static pointer has a more general type, so the cast is needed to reach the list of
    // providers.
    auto* own = dynamic_cast<adservices::InterstitialAdManager*>(
        QMGameWrapper::interstitialAdManager.get());
    ASSERT_TRUE(own);
    // Two networks were asked for and one provider is left, so the one that failed adds nothing to
    // the list.
    ASSERT_EQ(own->adProviders().size(), 1u);
}

TEST_F(StartupTest, WithTheStoreSkippedNoStoreIsMadeAndTheGameHostIsNeverTold) {
    // "skip" takes the place of the list of defaults and turns the store off altogether.
    start(setting("dbg", "logcat") + setting("dso", "skip"));
    loop.runFor(1000);
    // The pointer is static, so this also needs any store of an earlier host to be gone.
    EXPECT_FALSE(DeviceSharedObject::instance);
    EXPECT_EQ(count("tessid:"), 0u);
    // Unlike a store that is offline, one that was never made does not count as ready.
    EXPECT_FALSE(QMGameWrapper::appController->gameWrapper->dsoReady);
}

TEST_F(StartupTest, TheStageModeFollowsTheSetting) {
    using platform::classic::ScaleMode;
    using platform::classic::StageAlign;
    struct Case {
        std::string stg;
        ScaleMode mode;
        StageAlign align;
        bool exact;
    };
    // The names do not map word for word: "noScaleBottomAlign" gives NoBorder with the bottom
    // alignment, and only "exact" sets the host's own flag for exact scaling.
    const std::vector<Case> cases = {
        {"noScaleForced", ScaleMode::NoScale, StageAlign::TopLeft, false},
        {"noScaleBottomAlign", ScaleMode::NoBorder, StageAlign::Bottom, false},
        {"exact", ScaleMode::ExactFit, StageAlign::TopLeft, true},
    };
    for (const auto& c : cases) {
        // The stage keeps its mode from one case to the next. Without this reset the last case,
        // which expects TopLeft, could still find the Bottom of the case before it.
        display.stage()->setScaleMode(ScaleMode::ShowAll);
        display.stage()->setAlign(StageAlign::TopLeft);
        start(setting("stg", c.stg) + setting("spl", "false"));
        loop.runFor(1000);
        EXPECT_EQ(display.stage()->scaleMode(), c.mode) << c.stg;
        EXPECT_EQ(display.stage()->align(), c.align) << c.stg;
        EXPECT_EQ(document->useExactScale, c.exact) << c.stg;
        // Setting "spl" to "false" switches the splash off, so the flag on the context is the
        // opposite of the setting.
        EXPECT_TRUE(QMGameWrapper::ctx->skipSplash);
        display.stage()->removeChild(document.get());
        document.reset();
    }
}

}  // namespace
}  // namespace qmgamewrapper
