/*
 * Sends keys, exit requests, activation changes and launch arguments through the process-wide
 * Application and watches its listeners and the RunLoop for the outcome. The instance outlives
 * each test while the listeners capture locals, so the tests remove what they add.
 */
#include "platform/runtime/Application.h"

#include <gtest/gtest.h>

#include "platform/runtime/RunLoop.h"

using namespace platform::runtime;
using platform::events::Event;

TEST(Application, BackKeyExitsUnlessPrevented) {
    RunLoop loop(std::make_shared<VirtualClock>());
    auto& app = Application::instance();

    auto prevent = app.addEventListener(KeyboardEvent::KEY_DOWN, [](Event& e) {
        if (static_cast<KeyboardEvent&>(e).keyCode == keys::BACK)
            e.preventDefault();
    });
    // False means that a listener prevented the default action, which for the back key is to exit.
    EXPECT_FALSE(app.keyDown(keys::BACK));
    EXPECT_FALSE(loop.exitRequested());
    prevent.remove();

    EXPECT_TRUE(app.keyDown(keys::BACK));
    EXPECT_TRUE(loop.exitRequested());
}

TEST(Application, ExitingCanBeCancelled) {
    RunLoop loop(std::make_shared<VirtualClock>());
    auto& app = Application::instance();
    auto h = app.addEventListener(Application::EXITING, [](Event& e) { e.preventDefault(); });
    app.exit(0);
    EXPECT_FALSE(loop.exitRequested());
    h.remove();
    // With the listener gone nothing cancels the exit, and the code 4 reaches the loop.
    app.exit(4);
    EXPECT_EQ(loop.exitCode(), 4);
}

TEST(Application, ActivationEventsOnlyOnChange) {
    auto& app = Application::instance();
    int activate = 0, deactivate = 0;
    auto a = app.addEventListener(Application::ACTIVATE, [&](Event&) { ++activate; });
    auto d = app.addEventListener(Application::DEACTIVATE, [&](Event&) { ++deactivate; });
    // Starts from an active application: of three calls two change the state, one each way, and
    // the repeated false is silent. The last call leaves the application active for later tests.
    app.setActive(false);
    app.setActive(false);
    app.setActive(true);
    EXPECT_EQ(deactivate, 1);
    EXPECT_EQ(activate, 1);
    a.remove();
    d.remove();
}

TEST(Application, InvokeCarriesArguments) {
    auto& app = Application::instance();
    platform::value::Value got;
    auto h = app.addEventListener(Application::INVOKE, [&](Event& e) { got = e.data(); });
    app.invoke({"--a", "b"});
    ASSERT_EQ(got.list().size(), 2u);
    EXPECT_EQ(got.list()[1].asText(), "b");
    h.remove();
}
