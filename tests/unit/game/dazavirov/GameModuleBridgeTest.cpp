// The bridge as the packaged game module exports it, reached the way the host reaches it.

#include <gtest/gtest.h>

#include "fakes/host/FakeHost.h"
#include "platform/runtime/Log.h"

namespace dazavirov::test {
namespace {

using fakes::host::FakeHost;
using ::platform::value::Value;

// The three entry points are what the host calls into the game. The fields are read before the
// host writes any of them, so these are the values the module itself starts with.
TEST(GameModuleBridge, ExportsTheBridgeWithItsInitialFields) {
    FakeHost host;
    const auto& bridge = host.bridge();
    for (const char* entry : {"__containerReady", "__onContainerMessage", "__dispose"})
        EXPECT_TRUE(bridge.has(entry)) << entry;
    EXPECT_EQ(bridge.get("playerName").value, Value("NotSet"));
    EXPECT_EQ(bridge.get("VERSION").value, Value("0.4"));
    EXPECT_EQ(bridge.get("gameHandlesBackButton").value, Value(false));
    EXPECT_TRUE(bridge.get("wrapperAPI").value.isNull());
    EXPECT_EQ(bridge.get("config.showQuitButtons").value, Value(false));
}

// The module is loaded, but the game has not created its instance. The host may still fill fields
// and announce readiness; messages are then dropped with a log line, and no command comes back.
TEST(GameModuleBridge, AHostReadyBeforeTheGameSendsAndHearsNothing) {
    FakeHost host;
    host.fillFields("desktop");
    EXPECT_EQ(host.bridge().get("playerName").value, Value("Guest"));
    EXPECT_TRUE(host.bridge().get("wrapperAPI").value.isRecord());
    host.containerReady();
    {
        ::platform::runtime::LogCapture log;
        host.setPlatform("desktop");
        host.rewardVideoComplete();
        EXPECT_TRUE(log.contains("container msg ignored, game not ready."));
    }
    EXPECT_TRUE(host.commands().empty());
    host.unloadGame();
    EXPECT_FALSE(host.module().loaded());
}

// The bridge's fields must belong to one load of the module. Had they survived the unload, the
// second host would read "android" as its platform instead of an empty text.
TEST(GameModuleBridge, EachLoadOfTheGameHasAFreshBridge) {
    {
        FakeHost first;
        first.fillFields("android");
        first.containerReady();
        first.unloadGame();
    }
    FakeHost second;
    EXPECT_EQ(second.bridge().get("playerName").value, Value("NotSet"));
    EXPECT_EQ(second.bridge().get("platform").value, Value(""));
}

}  // namespace
}  // namespace dazavirov::test
