#include "host/qmgamewrapper/adservices/networks/StandInNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NetworkCases.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/Stage.h"
#include "platform/runtime/Application.h"

namespace qmgamewrapper::adservices::networks {
namespace {

using platform::runtime::Application;

/// Every network on its desktop stand-in, the host's entry object on a portrait stage.
class StandInNetworkTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        // The slot is filled before an adapter is created, because creation registers the adapter
        // with the manager found there.
        QMGameWrapper::interstitialAdManager = counting;
        stage->addChild(wrapper);
    }
    void TearDown() override {
        // The application object is shared by the whole process and is inactive while an advert is
        // up, so a test that stops early must not pass that state on.
        Application::instance().setActive(true);
        NetworkFixture::TearDown();
    }
    std::shared_ptr<platform::classic::Node> advert() {
        return stage->getChildByName(StandInNetwork::ADVERT_NAME);
    }

    std::shared_ptr<CountingManager> counting = std::make_shared<CountingManager>();
    std::shared_ptr<platform::classic::Stage> stage = platform::classic::Stage::create(600, 1024);
    std::shared_ptr<QMGameWrapper> wrapper = std::make_shared<QMGameWrapper>();
};

TEST_F(StandInNetworkTest, EachNetworkShowsAFullScreenAdvertUntilItIsTapped) {
    for (const auto& c : cases()) {
        ASSERT_TRUE(StandInNetwork::install(c.name)) << c.name;
        useSettings(c.settings);
        auto adapter = c.create();
        ASSERT_EQ(counting->registered.back(), adapter) << c.name;
        adapter->showAd("level_end");
        ASSERT_NE(advert(), nullptr) << c.name;
        EXPECT_EQ(advert()->width(), 600) << c.name;
        EXPECT_FALSE(Application::instance().active()) << c.name;
        platform::events::Event click(platform::classic::mouse_events::CLICK, true);
        advert()->dispatchEvent(click);
        EXPECT_EQ(advert(), nullptr) << c.name;
        EXPECT_TRUE(Application::instance().active()) << c.name;
        EXPECT_EQ(counting->backups, 0) << c.name;
    }
}

TEST_F(StandInNetworkTest, ARefusingStandInShowsNothingAndTheAdapterAsksForABackup) {
    // The manager and its count live through the whole loop, so the expected number grows by one
    // per network: 1 after the first, 2 after the second.
    int expected = 0;
    for (const auto& c : cases()) {
        ASSERT_TRUE(StandInNetwork::install(c.name + ":refuse")) << c.name;
        useSettings(c.settings);
        auto adapter = c.create();
        adapter->showAd("level_end");
        EXPECT_EQ(advert(), nullptr) << c.name;
        EXPECT_EQ(counting->backups, ++expected) << c.name;
    }
}

TEST_F(StandInNetworkTest, OnlyTheHostsNetworksHaveStandIns) {
    EXPECT_FALSE(StandInNetwork::install("vungle"));
    EXPECT_FALSE(StandInNetwork::install(""));
}

}  // namespace
}  // namespace qmgamewrapper::adservices::networks
