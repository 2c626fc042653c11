/*
 * Checks the finale shown after the last level, from a single spark up to the whole sequence. The
 * sparkler and its particles are driven directly through advanceTime with fixed random draws, so
 * their numbers can be worked out exactly. The screen tests run the shared loop instead and look
 * at it between waits: the wall lights up, the text appears, closing it sends the tiles away, and
 * the menu opens once they are gone.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/overlays/level/StoryOverlay.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/screens/campaign_complete/CampaignComplete.h"
#include "game/hidden_objects/screens/campaign_complete/Sparkler.h"
#include "platform/runtime/Application.h"
#include "ui/UiFixture.h"

namespace hidden_objects::screens::campaign_complete {
namespace {

using testing_support::UiFixture;

struct CampaignCompleteTest : UiFixture {
    // Raises the event that leads to the finale and waits 100 ms for the screen to change before
    // casting it.
    CampaignComplete& open() {
        root()->dispatchEventWith("complete", true);
        loop.runFor(100);
        return current<CampaignComplete>();
    }
    // Gives null while the text is not up, which the tests use to check when it comes and goes.
    overlays::StoryOverlay* text() {
        auto& s = dynamic_cast<platform::gpu::DisplayObjectContainer&>(*root()->currentScreen);
        return dynamic_cast<overlays::StoryOverlay*>(s.getChildByName("StoryOverlay"));
    }
    int enabledSparks(const Sparkler& s) const {
        int n = 0;
        // Each enabled flag adds 0 or 1 to the sum.
        for (const auto& spark : s.sparks())
            n += spark->enabled();
        return n;
    }
};

TEST_F(CampaignCompleteTest, EmissionRunsOnAFixedStepAboveATenthOfASecondsTenth) {
    platform::runtime::Random::seed(7);
    Sparkler sparkler;
    ASSERT_EQ(int(sparkler.sparks().size()), Sparkler::PARTICLE_COUNT);
    sparkler.advanceTime(0.05);
    EXPECT_EQ(enabledSparks(sparkler), 0) << "off until enabled";
    // The 0.05 s spent switched off are not saved up: the next 0.05 s release four sparks, not
    // nine.
    sparkler.enabled = true;
    sparkler.advanceTime(0.05);
    EXPECT_EQ(enabledSparks(sparkler), 4) << "strictly greater than 0.01: the fifth waits";
    EXPECT_GT(sparkler.pendingTime(), 0.0099);
    EXPECT_LT(sparkler.pendingTime(), 0.01);
    // The remainder of almost 0.01 s plus 0.001 s passes the limit, so the waiting fifth spark is
    // released.
    sparkler.advanceTime(0.001);
    EXPECT_EQ(sparkler.poolPointer(), 5);

    // The pool comes round: the pointer wraps after the 150th spark.
    for (int i = 0; i < 200; ++i)
        sparkler.advanceTime(0.01 + 1e-9);
    // Each of the 200 steps is slightly longer than 0.01 s and releases one spark. 205 releases in
    // a pool of 150 leave the pointer at 55.
    EXPECT_EQ(sparkler.poolPointer(), (5 + 200) % Sparkler::PARTICLE_COUNT);

    // The lifetimes are copied first, because disable triples what each spark has left, and the
    // old values are needed for the comparison.
    std::vector<double> ttl;
    for (const auto& spark : sparkler.sparks())
        ttl.push_back(spark->_ttl);
    sparkler.disable();
    EXPECT_FALSE(sparkler.enabled);
    for (size_t i = 0; i < ttl.size(); ++i)
        EXPECT_DOUBLE_EQ(sparkler.sparks()[i]->_ttl, ttl[i] * 3);
}

TEST_F(CampaignCompleteTest, ASparkLaunchesByItsDrawsThenFlaresWhiteAndGoes) {
    auto texture = Root::assets->getTexture("star_particle");
    ASSERT_NE(texture, nullptr);
    struct Case {
        double r, x;
    };
    // Half of the sparks start a fountain width left, a quarter in the middle, a quarter right.
    const double k = 120 * Engine::SCALE;
    for (const Case& c : {Case{0.1, -k}, Case{0.49, -k}, Case{0.5, 0}, Case{0.74, 0}, Case{0.75, k},
                          Case{0.99, k}}) {
        // One fixed draw decides everything about the spark. With 0.5 it starts in the middle,
        // lives 1.25 s, has colour 0xFFFFC0 and scale 0.6 times SCALE, and rises at 410 times
        // SCALE, negative y being up.
        random(c.r);
        StarParticle spark(texture);
        spark.setEnabled(true);
        EXPECT_DOUBLE_EQ(spark.x(), c.x) << c.r;
        EXPECT_DOUBLE_EQ(spark._ttl, 0.5 + c.r * 1.5);
        EXPECT_EQ(spark.color(), 0xFFFF80u + uint32_t(c.r * 128));
        EXPECT_DOUBLE_EQ(spark.scaleX(), (c.r * 0.8 + 0.2) * Engine::SCALE);
        EXPECT_DOUBLE_EQ(spark._speedY, (-10 - c.r * 800) * Engine::SCALE);
        EXPECT_TRUE(spark.visible());
    }

    random(0.5);
    StarParticle spark(texture);
    spark.setEnabled(true);
    // Replaces the drawn life of 1.25 s, so the limit is near: 0.3 less 0.05 leaves 0.25 and no
    // flare, and a further 0.06 leaves 0.19, which is under 0.2.
    spark._ttl = 0.3;
    const double scale = spark.scaleX();
    spark.advanceTime(0.05);
    EXPECT_FALSE(spark.burning());
    spark.advanceTime(0.06);
    EXPECT_TRUE(spark.burning()) << "under 0.2 s of life";
    EXPECT_EQ(spark.color(), 0xFFFFFFu);
    // The flare enlarges the spark by half, and the same step already shrinks it at 2 per second
    // for 0.06 s.
    EXPECT_NEAR(spark.scaleX(), scale * 1.5 - 2 * 0.06, 1e-9);
    // The count limits the loop, so a spark that never went out would fail the checks below and
    // not hang the test.
    for (int i = 0; i < 20 && spark.enabled(); ++i)
        spark.advanceTime(0.05);
    EXPECT_FALSE(spark.enabled());
    EXPECT_FALSE(spark.visible());
}

TEST_F(CampaignCompleteTest, TheWallLightsUpThenTheTextThenTheTilesFlyAndTheMenuOpens) {
    platform::runtime::Random::seed(3);
    Config::getInstance().levelsMapMode = false;
    auto& finale = open();
    ASSERT_FALSE(finale.wall().empty());
    // The wall consists of full rows only.
    EXPECT_EQ(finale.wall().size() % CampaignComplete::COLUMNS, 0u);
    EXPECT_EQ(played("bonusRound"), 1);
    for (const auto& tile : finale.wall())
        EXPECT_DOUBLE_EQ(tile->alpha(), 0.2);
    // Pressed while the wall is still lighting up, when the key must not leave the screen.
    platform::runtime::Application::instance().keyDown(platform::runtime::keys::BACK);
    loop.runFor(1100);
    EXPECT_EQ(screen(), CampaignComplete::CLASS_NAME) << "the back key does nothing";
    EXPECT_TRUE(finale.sparkler()->enabled);
    loop.runFor(2000);
    // About 3.2 s after the opening there is no text yet; the next 1.1 s bring it.
    EXPECT_EQ(text(), nullptr);
    loop.runFor(1100);
    ASSERT_NE(text(), nullptr);
    EXPECT_FALSE(finale.sparkler()->enabled);
    EXPECT_EQ(text()->story_str, CampaignComplete::thanksText(Root::NUM_LEVELS));
    for (const auto& tile : finale.wall())
        EXPECT_DOUBLE_EQ(tile->alpha(), 1) << "every tile, the top-left one too";

    // The same key now closes the text, and that sets the tiles flying.
    platform::runtime::Application::instance().keyDown(platform::runtime::keys::BACK);
    loop.runFor(1000);
    EXPECT_EQ(text(), nullptr);
    EXPECT_LT(finale.tilesLeft(), finale.wall().size());
    // Allows 20 ms per tile plus a second, so the wait grows with the wall: 100 tiles get 3000 ms.
    loop.runFor(finale.wall().size() * 20 + 1000);
    EXPECT_EQ(finale.tilesLeft(), 0u);
    loop.runFor(2500);
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
}

TEST_F(CampaignCompleteTest, TheTextCountsCampaignLevelsOnTheMapAndIsSilentWithoutEffects) {
    SoundManager::getInstance().SOUND_ON = false;
    Config::getInstance().levelsMapMode = true;
    // In map mode the text takes its number from here and not from NUM_LEVELS.
    Root::numAutoLevels = 30;
    open();
    // Matches the 1100, 2000 and 1100 ms of the test above, after which the text is up.
    loop.runFor(4200);
    ASSERT_NE(text(), nullptr);
    EXPECT_NE(text()->story_str.find("all 30 levels!"), std::string::npos);
    EXPECT_EQ(played("bonusRound"), 0);
    // Both values are static, so they are put back for the tests that follow.
    Config::getInstance().levelsMapMode = false;
    Root::numAutoLevels = 0;
}

}  // namespace
}  // namespace hidden_objects::screens::campaign_complete
