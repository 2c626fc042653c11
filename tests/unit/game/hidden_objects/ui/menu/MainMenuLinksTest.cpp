/*
 * Checks the address of the games site link and when that link appears in the main menu. The
 * address is built by a plain static function, tested without a stage. The link depends on a
 * static Engine switch, so the menu has to be loaded again after the switch is turned on. Tapping
 * it is judged by what LinkOpener recorded.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "platform/sys/LinkOpener.h"
#include "ui/UiFixture.h"

namespace hidden_objects::screens {
namespace {

using platform::sys::LinkOpener;
using testing_support::UiFixture;

TEST(GamesSiteAddress, CarriesTheVisitsOriginInItsQuery) {
    struct Case {
        const char* site;
        const char* campaign;
        const char* address;
    };
    // A site without a query gets "?", one that already has a query gets "&". The campaign is
    // percent-encoded, so the "&x=1" in the last case stays part of its value and does not become
    // a parameter.
    const Case cases[] = {
        {"https://games.example/", "moss_lantern",
         "https://games.example/?utm_source=game&utm_medium=menuButton&utm_campaign=moss_lantern"},
        {"https://games.example/list?lang=en", "moss",
         "https://games.example/list?lang=en&utm_source=game&utm_medium=menuButton&utm_campaign="
         "moss"},
        {"https://games.example/", "spring sale&x=1",
         "https://games.example/?utm_source=game&utm_medium=menuButton&utm_campaign=spring%20sale"
         "%26x%3D1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainMenu::gamesSiteAddress(c.site, c.campaign), c.address) << c.campaign;
}

struct MainMenuLinksTest : UiFixture {
    // The switch is static and outlives the fixture, so it is turned off here even when a test
    // stops early.
    void TearDown() override {
        Engine::SHOW_PLUM_CREST = false;
        UiFixture::TearDown();
    }
    // Goes from the current menu to its "soundPanel" and then to the named child, giving null if a
    // step is missing.
    platform::gpu::DisplayObject* drawerButton(const std::string& name) {
        auto* menu = dynamic_cast<MainMenu*>(root()->currentScreen.get());
        auto* drawer = menu ? dynamic_cast<platform::gpu::DisplayObjectContainer*>(
                                  menu->getChildByName("soundPanel"))
                            : nullptr;
        return drawer ? drawer->getChildByName(name) : nullptr;
    }
};

TEST_F(MainMenuLinksTest, TheGamesSiteLinkShowsOnlyWhenTheHostSwitchesItOn) {
    EXPECT_EQ(drawerButton("plumcrest"), nullptr) << "off by default";
    Engine::SHOW_PLUM_CREST = true;
    root()->loadPageByID("mainMenu");
    loop.runFor(2500);
    auto* link = drawerButton("plumcrest");
    ASSERT_NE(link, nullptr);
    // The record of opened links is shared, so it is emptied first; the count of 1 then belongs to
    // this tap alone.
    LinkOpener::clearOpened();
    tap(*link);
    const auto& config = Config::getInstance();
    ASSERT_EQ(LinkOpener::opened().size(), 1u);
    EXPECT_EQ(LinkOpener::opened()[0],
              MainMenu::gamesSiteAddress(config.gamesSiteURL, config.gamesSiteCampaign));
    EXPECT_TRUE(LinkOpener::opened()[0].starts_with("https://"));
}

}  // namespace
}  // namespace hidden_objects::screens
