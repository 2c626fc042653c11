/*
 * Drives the advert box of a GameWrapper through the commands a game sends to onGameApiEvent:
 * show, next and remove. With useMoreGames off, the adverts come from a feed file of two adverts
 * written into a temporary folder, and the run loop is turned before they are looked for. The
 * signaller is bound to a list, so the test also sees that commands are passed on in order, even
 * when there is no box for them to act on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/runtime/Folders.h"

namespace qmgamewrapper {
namespace {

namespace fs = std::filesystem;
using platform::value::List;

/// The game's advert box commands reaching the game host, with the packaged feed of a build
/// whose store allows no catalogue.
class GameWrapperAdBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), app.path(), app.path());
        fs::create_directories(app / "ads");
        fs::copy_file(fs::path(HO_TEST_APP_DIR) / "ads/advert1.png", app / "ads/advert1.png");
        std::ofstream(app / "ads/adverts-desktop.xml")
            << "<adverts><advert id=\"1\" imageUrl=\"ads/advert1.png\" link=\"https://x\"/>"
               "<advert id=\"2\" imageUrl=\"ads/advert1.png\" link=\"https://y\"/></adverts>";
        ALSettings::loadXML("<application><id>moss.lantern</id></application>");
        // ORIENTATION is static and outlives a test, so it is set here rather than taken from
        // whatever ran before.
        QMGameWrapper::ORIENTATION = "landscape";
        context->useMoreGames = false;
        wrapper.signaller.bind([this](const std::string& c) { commands.push_back(c); });
    }

    fakes::TempFolder app;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    QMGameWrapper host;
    gamehost::HostDisplay display{1024, 600, 0};
    std::shared_ptr<AppContext> context = AppContext::desktopContext();
    GameWrapper wrapper{display, platform::classic::Rect{0, 0, 1024, 600}, context};
    std::vector<std::string> commands;
};

TEST_F(GameWrapperAdBoxTest, TheGameOpensMovesOnAndRemovesTheBox) {
    // The fractional position is cut to whole pixels: 10.7 gives 10, where rounding would give 11.
    wrapper.onGameApiEvent(GameWrapper::CMD_SHOW_AD, "", List{10.7, 20.2});
    ASSERT_TRUE(wrapper.inGameAd);
    EXPECT_EQ(wrapper.inGameAd->gameId, "moss.lantern");
    auto* first = wrapper.inGameAd.get();
    EXPECT_EQ(first->container()->x(), 10);
    EXPECT_EQ(first->container()->y(), 20);
    for (int i = 0; i < 3; ++i)
        loop.runTurn();
    ASSERT_TRUE(first->adRotator());
    EXPECT_EQ(first->container()->parent(), display.stage().get());

    wrapper.onGameApiEvent(GameWrapper::CMD_SHOW_NEXT_AD, "", {});
    EXPECT_EQ(first->adRotator()->currentAdvert()->id, "2");

    // Holding the container keeps it alive after the second show command has replaced its box, so
    // its lost parent can still be checked. The raw pointer first is not used from there on.
    auto firstBox = first->container();
    // 150.9 is cut to 150, and a coordinate that is not a number becomes 0.
    wrapper.onGameApiEvent(GameWrapper::CMD_SHOW_AD, "", List{150.9, double(NAN)});
    ASSERT_TRUE(wrapper.inGameAd);
    EXPECT_FALSE(firstBox->parent());
    EXPECT_EQ(wrapper.inGameAd->container()->x(), 150);
    EXPECT_EQ(wrapper.inGameAd->container()->y(), 0);

    wrapper.onGameApiEvent(GameWrapper::CMD_REMOVE_AD, "", {});
    EXPECT_FALSE(wrapper.inGameAd);
    // With the box gone, these two commands leave the stage as it is but are still signalled,
    // which gives the last two entries of the expected list.
    wrapper.onGameApiEvent(GameWrapper::CMD_REMOVE_AD, "", {});
    wrapper.onGameApiEvent(GameWrapper::CMD_SHOW_NEXT_AD, "", {});
    for (int i = 0; i < 3; ++i)
        loop.runTurn();
    EXPECT_EQ(display.stage()->getChildByName("InGameAd"), nullptr);
    EXPECT_EQ(commands, (std::vector<std::string>{"qmShowAd", "qmShowNextAd", "qmShowAd",
                                                  "qmRemoveAd", "qmRemoveAd", "qmShowNextAd"}));
}

}  // namespace
}  // namespace qmgamewrapper
