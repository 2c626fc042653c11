// The host's start-up registers the overlays of setting ovr and raises the device store's
// pending message as a location.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/net/DeviceSharedObject.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmgamewrapper/overlays/ActionManager.h"
#include "host/qmgamewrapper/overlays/AssetLibrary.h"
#include "host/qmgamewrapper/overlays/OverlayManager.h"
#include "host/qmgamewrapper/overlays/XMLOverlay.h"
#include "host/qmgamewrapper/quicklaunch/QuickLaunchManager.h"
#include "host/qmgamewrapper/sharing/SharingManager.h"
#include "platform/classic/document/Bundle.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper {
namespace {

namespace fs = std::filesystem;
using net::DeviceSharedObject;
using overlays::OverlayManager;

/// The host document started from a descriptor with the given settings, over an application
/// folder holding two overlay bundles and no game module, on the virtual clock.
class StartupOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        fs::copy(fs::path(HO_TEST_APP_DIR) / "fonts", app.path() / "fonts",
                 fs::copy_options::recursive);
        // Only this overlay lists appgratis.xml among its locations; both list main_menu. Raising
        // appgratis.xml must therefore show welcome and leave corner hidden.
        bundle("welcome", "appgratis.xml,main_menu");
        bundle("corner", "main_menu");
    }
    void TearDown() override {
        // The host goes before its stage does, as at the end of the app's run.
        if (document && document->parent())
            display.stage()->removeChild(document.get());
        // Drops the fixture's reference while the managers are still up; they are shut down after
        // it.
        document.reset();
        OverlayManager::shutdown();
        quicklaunch::QuickLaunchManager::shutdown();
        sharing::SharingManager::shutdown();
        overlays::ActionManager::clear();
        overlays::AssetLibrary::reset();
        platform::ext::ExtensionRegistry::clear();
        // These variables and the application's idle mode outlive the fixture, so both are put
        // back for the next test.
        GameConfig::variables.clear();
        platform::runtime::Application::instance().setIdleMode(platform::runtime::IdleMode::Normal);
    }
    // Writes a minimal overlay bundle into the application folder: one 10 by 10 rectangle, visible
    // on the given comma-separated locations. bundle("corner", "main_menu") produces corner.clip
    // with the single entry corner.xml.
    void bundle(const std::string& name, const std::string& visibleOn) {
        const std::string xml = "<promotion><config visibleOn=\"" + visibleOn +
                                "\"/><menu id=\"root\"><item type=\"static\" medium=\"rect\" "
                                "width=\"10\" height=\"10\"/></menu></promotion>";
        auto bytes = platform::classic::document::Bundle::pack(
            {{name + ".xml", std::vector<uint8_t>(xml.begin(), xml.end())}});
        // The stream is a temporary, so the file is closed at the end of the statement and
        // complete before the host reads it. Binary mode keeps the packed bytes unchanged on every
        // platform.
        std::ofstream(app.path() / (name + ".clip"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Writes the descriptor, then creates the host on the display and lets its start-up run. The
    // settings under test must be passed in here, since the file has to exist before the host is
    // constructed.
    void start(const std::string& texts) {
        std::ofstream(app.path() / "application.xml")
            << "<application><id>moss.lantern</id><initialWindow><renderMode>gpu</renderMode>"
               "</initialWindow><description>"
            << texts << "</description></application>";
        document = std::make_shared<QMGameWrapper>(display);
        display.stage()->addChild(document);
        loop.runFor(1000);  // the delayed start-up
        // Further turns for work that the start-up itself queued, such as loading the bundles of
        // the overlays it registered.
        for (int i = 0; i < 20; ++i)
            loop.runTurn();
    }
    // Keeps the order of the overlay list, so a comparison checks the order of registration as
    // well as the names.
    static std::vector<std::string> names() {
        std::vector<std::string> list;
        for (const auto& o : OverlayManager::overlayList())
            list.push_back(o->overlayName);
        return list;
    }
    // An overlay counts as shown when its display has a parent. at() throws on an index past the
    // list, so a missing overlay fails the test instead of reading bad memory.
    static bool shown(size_t index) {
        return OverlayManager::overlayList().at(index)->display->parent() != nullptr;
    }

    fakes::TempFolder app, storage;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    // Declared before the document, so even without the tear-down the document member would be
    // destroyed first.
    gamehost::HostDisplay display{1024, 600, 0};
    platform::runtime::LogCapture log;
    std::shared_ptr<QMGameWrapper> document;
};

TEST_F(StartupOverlaysTest, TheOverlaysOfSettingOvrAreRegisteredInOrder) {
    // Semicolons separate the overlays, and a comma adds a vertical alignment: "welcome,bottom"
    // gives the overlay welcome with yAlign "bottom". No bundle exists for "missing", yet it still
    // takes its place in the list.
    start(R"(<text lang="ovr">corner;welcome,bottom;missing</text>)");
    EXPECT_EQ(names(), (std::vector<std::string>{"corner", "welcome", "missing"}));
    EXPECT_TRUE(OverlayManager::overlayList().at(1)->assetsLoaded);
    EXPECT_EQ(OverlayManager::overlayList().at(1)->yAlign, "bottom");
}

TEST_F(StartupOverlaysTest, WithThePublishersConnectorNoOverlayIsRegistered) {
    // The bundle for corner is in the application folder, and the first test registers it from the
    // same setting, so the kbz entry is what keeps the list empty here.
    start(R"(<text lang="ovr">corner</text><text lang="kbz"></text>)");
    EXPECT_TRUE(names().empty());
}

TEST_F(StartupOverlaysTest, TheDeviceStoresPendingMessageIsRaisedOnce) {
    start(R"(<text lang="ovr">welcome;corner</text><text lang="dso">music,on</text>)");
    auto& store = *DeviceSharedObject::instance;
    // The key is made of "com.tembrik.", the application id and "_message".
    const std::string key = "com.tembrik.moss.lantern_message";
    // The message has to be in the store before the synced event, which is when the host reads it
    // and raises its text as a location. Afterwards the host writes "complete" in its place.
    store.data().set(key, "appgratis.xml");
    store.dispatchEventWith(DeviceSharedObject::EVENT_SYNCED);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(store.data().get(key).asText(), "complete");
    // Takes welcome off the stage, so the last check could find it shown only if the second sync
    // raised the message again.
    overlays::ActionManager::doAction("close,welcome");
    store.data().set(key, "appgratis.xml");
    store.dispatchEventWith(DeviceSharedObject::EVENT_SYNCED);  // only the first sync counts
    EXPECT_FALSE(shown(0));
}

}  // namespace
}  // namespace qmgamewrapper
