/*
 * Checks which events the static tracker sends to Flurry and to Google Analytics under different
 * settings. Both services are scripted extensions that record their calls. The settings and
 * replies must be in place before the first tracking call, because that call makes the tracker and
 * starts the services the settings name. Events then go to each service that started, and shutting
 * the tracker down after a test lets the next one begin with its own settings.
 */
#include "host/qmgamewrapper/tracking/TrackingManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/qmgamewrapper/ALSettings.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"

namespace qmgamewrapper::tracking {
namespace {

using platform::ext::ScriptedExtension;
using platform::value::Value;

/// The tracker over scripted Flurry and Google Analytics extensions.
class TrackingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        flurry = ScriptedExtension::install(TrackingManager::FLURRY_EXTENSION_ID);
        // Empty values let the calls succeed; a test that needs a failure replaces the reply.
        flurry->reply("startSession", Value());
        flurry->reply("logEvent", Value());
        flurry->reply("endSession", Value());
        ga = ScriptedExtension::install(TrackingManager::ANALYTICS_EXTENSION_ID);
        ga->reply("isSupported", true);
        ga->reply("sendScreenView", Value());
    }
    void TearDown() override {
        // The tracker is static and would otherwise carry its started services into the next test.
        TrackingManager::shutdown();
        platform::ext::ExtensionRegistry::clear();
    }

    static void settings(const std::string& texts) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
    }
    /// The screen names Google Analytics was sent, in order.
    std::vector<std::string> screens() const {
        std::vector<std::string> names;
        for (const auto& c : ga->calls())
            if (c.functionName == "sendScreenView") {
                // Each screen view must carry the tracking id first and the screen name second.
                EXPECT_EQ(c.args.at(0).asText(), "UA-1");
                names.push_back(c.args.at(1).asText());
            }
        return names;
    }

    std::shared_ptr<ScriptedExtension> flurry;
    std::shared_ptr<ScriptedExtension> ga;
};

TEST_F(TrackingManagerTest, WithoutSettingsNothingIsSent) {
    // Both extensions are installed and working, so the absence of calls is due to the empty
    // settings alone.
    settings("");
    TrackingManager::trackCustomEvent("GameDeactivate");
    TrackingManager::trackCustomEventWithParams("x", Value());
    TrackingManager::endSession();
    EXPECT_TRUE(ga->calls().empty());
    EXPECT_TRUE(flurry->calls().empty());
}

TEST_F(TrackingManagerTest, AnalyticsAloneSendsScreenViewsWithoutParameters) {
    settings("<text lang=\"ana\">UA-1</text>");
    TrackingManager::start();
    Value params = Value::record();
    params.set("level", 3);
    TrackingManager::trackCustomEvent("GameQuit");
    TrackingManager::trackCustomEventWithParams("levelDone", params);
    // "GameLaunch" comes from starting the tracker, ahead of the two events. Analytics gets just
    // the name of "levelDone".
    EXPECT_EQ(screens(), (std::vector<std::string>{"GameLaunch", "GameQuit", "levelDone"}));
    EXPECT_TRUE(flurry->calls().empty());
}

TEST_F(TrackingManagerTest, FlurryGetsParametersAndNullGoesWithoutThem) {
    settings("<text lang=\"flr\">KEY</text>");
    Value params = Value::record();
    params.set("level", 3);
    // There is no call to start() here: the first event opens the session itself, which makes
    // startSession call 0 and the two events calls 1 and 2.
    TrackingManager::trackCustomEventWithParams("a", params);
    TrackingManager::trackCustomEventWithParams("b", Value());
    const auto& calls = flurry->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].functionName, "startSession");
    EXPECT_EQ(calls[0].args.at(0).asText(), "KEY");
    EXPECT_EQ(calls[1].args.size(), 2u);
    EXPECT_EQ(calls[1].args[1]["level"].asInt(), 3);
    // A null value leaves the second argument out altogether instead of sending an empty one.
    EXPECT_EQ(calls[2].args.size(), 1u);
    EXPECT_TRUE(ga->calls().empty());
}

TEST_F(TrackingManagerTest, EndSessionStopsFlurryOnlyAndAnalyticsGoesOn) {
    settings("<text lang=\"flr\">KEY</text><text lang=\"ana\">UA-1</text>");
    // As the first call of the test it also makes the tracker, so "GameLaunch" is sent before
    // Flurry's session ends. Analytics has no session to end and still takes "late".
    TrackingManager::endSession();
    TrackingManager::trackCustomEvent("late");
    EXPECT_EQ(flurry->callCount("endSession"), 1u);
    EXPECT_EQ(screens(), (std::vector<std::string>{"GameLaunch", "late"}));
}

TEST_F(TrackingManagerTest, ServicesThatCannotStartStayOff) {
    settings("<text lang=\"flr\">KEY</text><text lang=\"ana\">UA-1</text>");
    // Set before the first event, since that is when both services are tried. Flurry fails with an
    // error and Analytics by answering that it is not supported, and both must end up switched
    // off.
    flurry->fail("startSession", "no network");
    ga->reply("isSupported", false);
    TrackingManager::trackCustomEvent("e");
    EXPECT_FALSE(TrackingManager::instance()->usesFlurry());
    EXPECT_FALSE(TrackingManager::instance()->usesAnalytics());
    EXPECT_EQ(flurry->callCount("logEvent"), 0u);
    EXPECT_TRUE(screens().empty());
}

TEST_F(TrackingManagerTest, WithoutExtensionsBothStayOff) {
    // The settings still ask for both services, so the tracker has to cope with finding neither
    // extension, and the event must pass without an exception.
    platform::ext::ExtensionRegistry::clear();
    settings("<text lang=\"flr\">KEY</text><text lang=\"ana\">UA-1</text>");
    TrackingManager::trackCustomEvent("e");
    EXPECT_FALSE(TrackingManager::instance()->usesFlurry());
    EXPECT_FALSE(TrackingManager::instance()->usesAnalytics());
}

}  // namespace
}  // namespace qmgamewrapper::tracking
