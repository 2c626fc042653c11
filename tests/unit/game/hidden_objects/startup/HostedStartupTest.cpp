// The game module loaded as the host loads it: the engine waits for the host's readiness,
// reads the host's switches, and takes the back key and pauses from the host's messages.
#include <gtest/gtest.h>

#include <algorithm>

#include "fakes/TempFolder.h"
#include "fakes/host/FakeHost.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/RunLoop.h"

namespace {

using fakes::host::FakeHost;

// Destruction order matters here. The destructor body runs before the members go, so the game
// hears "stop" while the host, the loop and the temporary folder still exist.
struct HostedStartupTest : ::testing::Test {
    HostedStartupTest() {
        platform::runtime::Folders::configure(HO_TEST_APP_DIR, dir / "storage", dir / "docs");
        host.setFacadeResult("getConfigVariable", platform::value::Value());
    }
    ~HostedStartupTest() override { game.call("stop"); }

    void startGame() {
        auto started = game.call("start", {platform::value::Value("com.qmgamewrapper.Main")});
        ASSERT_TRUE(started.ok()) << started.error;
    }
    bool sent(const std::string& command) const {
        auto names = host.commandNames();
        return std::find(names.begin(), names.end(), command) != names.end();
    }

    fakes::TempFolder dir;
    // The clock is declared before the loop because the loop's initialiser takes it, and the host
    // before the game module, which is obtained from it.
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>(1000000.0);
    platform::runtime::RunLoop loop{clock};
    FakeHost host;
    platform::module::ModuleClass game = host.gameClass("hidden_objects.EngineWrapper");
};

TEST_F(HostedStartupTest, TheEngineWaitsForTheHostThenTheMenuFollows) {
    host.fillFields();
    startGame();
    // Two virtual seconds pass without containerReady(), so what holds the display back is the
    // host's message and not merely a delay.
    loop.runFor(2000);
    EXPECT_EQ(platform::gpu::GpuRuntime::current(), nullptr) << "no display before the host";
    host.containerReady();
    EXPECT_TRUE(sent("qmGameReady"));
    // The display exists as soon as containerReady() returns, with no frame run in between. The
    // check is fatal because the pointer is used below.
    ASSERT_NE(platform::gpu::GpuRuntime::current(), nullptr);
    loop.runFor(1000);
    auto* display = platform::gpu::GpuRuntime::current();
    EXPECT_TRUE(display->isStarted());
    EXPECT_NE(display->stage().getChildAt(0), nullptr);

    host.pause();
    EXPECT_FALSE(display->isStarted());
    host.resume();
    EXPECT_TRUE(display->isStarted());
}

TEST_F(HostedStartupTest, TheHostsBackKeyOnTheMainMenuAsksToQuit) {
    host.fillFields();
    startGame();
    host.containerReady();
    loop.runFor(1000);
    auto& root = dynamic_cast<platform::gpu::DisplayObjectContainer&>(
        *platform::gpu::GpuRuntime::current()->stage().getChildAt(0));
    // The old child count doubles as the index of the next child added: with n children the dialog
    // must land at index n, above the others.
    int before = root.numChildren();
    host.backKey();
    EXPECT_EQ(root.numChildren(), before + 1);
    EXPECT_EQ(root.getChildAt(before)->name(), "QuitConfirmationOverlay");
}

}  // namespace
