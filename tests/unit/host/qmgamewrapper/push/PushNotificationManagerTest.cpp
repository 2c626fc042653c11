/*
 * Checks how the push manager starts its service from the build's settings and how it hands a
 * notification's link on. A scripted extension plays the push service: its replies decide whether
 * the manager becomes active, and raiseStatus sends it events as the service would. A link found
 * in an event's payload goes to the URL handler of the static QMGameWrapper::ctx, where a
 * recording handler keeps it for the checks. Settings, replies and context must all be in place
 * before a manager is constructed, because it starts the service in its constructor.
 */
#include "host/qmgamewrapper/push/PushNotificationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/urlHandlers/StandardURLHandler.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/sys/LinkOpener.h"

namespace qmgamewrapper::push {
namespace {

using platform::ext::ScriptedExtension;
using urlHandlers::SimpleURL;

// The "pai" text must arrive as the first argument of startGameThrive and the "psn" text as the
// second.
constexpr const char* kSettings =
    "<application><description><text lang=\"pai\">0a1b2c3d-0000-4000-8000-00000000abcd</text>"
    "<text lang=\"psn\">123456789012</text></description></application>";

/// Keeps the links it is given.
class RecordingHandler : public urlHandlers::IURLHandler {
public:
    // Stores a copy, because the reference is only good for the length of the call.
    void handleURL(const SimpleURL& url) override { links.push_back(url); }
    std::vector<SimpleURL> links;
};

/// The push extension's stand-in, switched on, and a store context whose handler records.
class PushNotificationManagerTest : public ::testing::Test {
protected:
    // The fixture's members already exist here, so the extension is installed before its replies
    // are set. One test also calls this by hand to get back to the working state between its
    // cases.
    void SetUp() override {
        ALSettings::loadXML(kSettings);
        push->reply("isSupported", true);
        push->reply("areNotificationsAvailable", true);
        // An empty value is a successful answer with nothing in it, which is enough for the
        // manager to count as active.
        push->reply("startGameThrive", {});
        QMGameWrapper::ctx = context;
        context->urlHandler = handler;
    }
    // The context, the registry and the list of opened links are static and would otherwise reach
    // into the next test. The settings need no reset, since SetUp loads them again.
    void TearDown() override {
        QMGameWrapper::ctx.reset();
        platform::ext::ExtensionRegistry::clear();
        platform::sys::LinkOpener::clearOpened();
    }

    std::shared_ptr<ScriptedExtension> push =
        ScriptedExtension::install(PushNotificationManager::EXTENSION_ID);
    std::shared_ptr<AppContext> context = AppContext::desktopContext();
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
};

TEST_F(PushNotificationManagerTest, StartsTheServiceWithTheBuildsIds) {
    PushNotificationManager manager;
    EXPECT_TRUE(manager.active());
    EXPECT_EQ(PushNotificationManager::INSTANCE, &manager);
    // Stops the test here if the service was not started, because the next line reads the last
    // call. That line also needs startGameThrive to be the last call the constructor makes.
    ASSERT_EQ(push->callCount("startGameThrive"), 1u);
    const auto& args = push->calls().back().args;
    EXPECT_EQ(args.at(0).asText(), "0a1b2c3d-0000-4000-8000-00000000abcd");
    EXPECT_EQ(args.at(1).asText(), "123456789012");
    EXPECT_EQ(args.at(2), platform::value::Value(true));
}

TEST_F(PushNotificationManagerTest, StaysInactiveWithoutSupportNotificationsOrIds) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Each case breaks one condition of an otherwise working setup. In the last one the service is
    // called but the call fails, which must leave the manager as inactive as if it had never been
    // tried.
    const std::vector<Case> cases = {
        {"no extension", [] { platform::ext::ExtensionRegistry::clear(); }},
        {"not supported", [this] { push->reply("isSupported", false); }},
        {"switched off", [this] { push->reply("areNotificationsAvailable", false); }},
        {"no ids in the build", [] { ALSettings::loadXML("<application/>"); }},
        {"the service fails", [this] { push->fail("startGameThrive", "no"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have emptied the registry, changed a reply or replaced the settings.
        // The new extension must be in push before SetUp runs, because SetUp writes the replies
        // through that pointer.
        platform::ext::ExtensionRegistry::clear();
        push = ScriptedExtension::install(PushNotificationManager::EXTENSION_ID);
        SetUp();
        // Runs after SetUp so that its change wins, and before the manager is made, since the
        // manager settles whether it is active while it is constructed.
        c.arrange();
        PushNotificationManager manager;
        EXPECT_FALSE(manager.active());
        // The fixture still owns the extension when the registry has been cleared, so raising an
        // event is valid in that case too. The payload holds a good link, so an empty list can
        // only come from the inactive manager.
        push->raiseStatus(PushNotificationManager::RESUMED_FROM_NOTIFICATION,
                          R"({"custom":{"link":"https://moss.example/"}})");
        EXPECT_TRUE(handler->links.empty());
    }
}

TEST_F(PushNotificationManagerTest, OnlyATappedOrDismissedNotificationOpensItsLink) {
    struct Case {
        const char* event;
        const char* payload;
        std::optional<std::string> protocol;  // of the link handed on, when one is
        std::string rest;
    };
    const std::vector<Case> cases = {
        {PushNotificationManager::RESUMED_FROM_NOTIFICATION,
         R"({"custom":{"link":"market://details?id=moss.two","k":1}})", "market",
         "details?id=moss.two"},
        {PushNotificationManager::ALERT_DISMISSED,
         R"({"custom":{"link":"https://moss.example/a"}})", "https", "moss.example/a"},
        {PushNotificationManager::RESUMED_FROM_NOTIFICATION,
         R"({"custom":{"link":"moss.example/b"}})", std::nullopt, "moss.example/b"},
    };
    PushNotificationManager manager;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        // Without clearing, the size would count the links of earlier cases as well, and index 0
        // would still be the first case's link.
        handler->links.clear();
        push->raiseStatus(c.event, c.payload);
        ASSERT_EQ(handler->links.size(), 1u);
        EXPECT_EQ(handler->links[0].protocol, c.protocol);
        EXPECT_EQ(handler->links[0].rest, c.rest);
    }
    handler->links.clear();
    // None of these may hand on a link. The first holds a good one but only reports a notification
    // that arrived in the foreground; the next three have a missing link, a number for a link and
    // a payload that is not JSON. An exception that escaped from any of them would fail the test.
    for (const auto& [event, payload] : std::vector<std::pair<const char*, const char*>>{
             {PushNotificationManager::FOREGROUND_NOTIFICATION,
              R"({"custom":{"link":"https://moss.example/"},"title":"Hi"})"},
             {PushNotificationManager::RESUMED_FROM_NOTIFICATION, R"({"custom":{}})"},
             {PushNotificationManager::RESUMED_FROM_NOTIFICATION, R"({"custom":{"link":7}})"},
             {PushNotificationManager::ALERT_DISMISSED, "not json"},
             {PushNotificationManager::TOKEN_REGISTERED, R"({"token":"t"})"},
             {PushNotificationManager::TOKEN_REGISTRATION_FAILED, R"({"errorId":3})"}}) {
        push->raiseStatus(event, payload);
    }
    EXPECT_TRUE(handler->links.empty());
}

TEST_F(PushNotificationManagerTest, TheStandardHandlerOpensOnlyItsOwnSchemes) {
    context->urlHandler = std::make_shared<urlHandlers::StandardURLHandler>();
    PushNotificationManager manager;
    for (const char* link :
         {"file:///etc/passwd", "javascript://alert(1)", "https://moss.example/"})
        push->raiseStatus(PushNotificationManager::RESUMED_FROM_NOTIFICATION,
                          std::string(R"({"custom":{"link":")") + link + "\"}}");
    EXPECT_EQ(platform::sys::LinkOpener::opened(),
              (std::vector<std::string>{"https://moss.example/"}));
}

}  // namespace
}  // namespace qmgamewrapper::push
