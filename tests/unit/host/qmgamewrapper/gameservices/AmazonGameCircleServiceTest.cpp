/*
 * Runs the GameCircle provider against a scripted extension and checks which features the agc
 * setting asks for, which native calls the provider's methods turn into, and what remains when no
 * extension is installed. The settings must be in place before create, which asks the extension
 * for those features and registers the new service with the fixture's composite. A refusal by the
 * extension yields a null service and no registration.
 */
#include "host/qmgamewrapper/gameservices/providers/AmazonGameCircleService.h"

#include "ProviderFixture.h"

namespace qmgamewrapper::gameservices::providers {
namespace {

using platform::value::List;
using platform::value::Value;
using Strings = std::vector<std::string>;

/// GameCircle on a scripted extension that, like the real one, refuses any feature but
/// achievements and leaderboards.
class AmazonGameCircleServiceTest : public ProviderFixture {
protected:
    void SetUp() override {
        ProviderFixture::SetUp();
        native =
            install(AmazonGameCircleService::EXTENSION_ID,
                    {"showLeaderboards", "showAchievements", "submitScore", "submitAchievement"});
        // The list is recorded before the refusal, so a test can see what was asked even when this
        // reply throws. Clearing it first keeps one case's features out of the next.
        native->replyWith("create", [this](const List& args) {
            asked.clear();
            for (const auto& feature : args.at(0).list())
                asked.push_back(feature.asText());
            for (const auto& feature : asked)
                if (feature != "Achievements" && feature != "Leaderboards")
                    throw std::runtime_error("unknown feature");
            return Value();
        });
    }
    Strings calls() { return ProviderFixture::calls(*native, seen); }

    std::shared_ptr<platform::ext::ScriptedExtension> native;
    Strings asked;
    // How far into the extension's call list calls() has already reported, so a second calls()
    // gives only what came since the first.
    size_t seen = 0;
};

TEST_F(AmazonGameCircleServiceTest, TheSettingNamesTheFeaturesInTheExtensionsOrder) {
    struct Case {
        const char* agc;
        Strings features;
        bool registered;
    };
    // Names match in either letter case, and a comma or a semicolon separates them. The word yes
    // names no feature; the extension accepts the empty list, so the service still registers.
    const std::vector<Case> cases = {
        {"leaderboards,achievements", {"Achievements", "Leaderboards"}, true},
        {"LeaderBoards", {"Leaderboards"}, true},
        {"achievements;leaderboards;whispersync",
         {"Achievements", "Leaderboards", "Whispersync"},
         false},
        {"yes", {}, true},
    };
    // The composite lives through the whole loop, so the count adds up over the cases: 1, 2, still
    // 2 after the refused Whispersync, then 3.
    size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.agc);
        settings(std::string("agc=") + c.agc);
        EXPECT_EQ(AmazonGameCircleService::features(), c.features);
        auto service = AmazonGameCircleService::create();
        EXPECT_EQ(asked, c.features);
        EXPECT_EQ(service != nullptr, c.registered);
        expected += c.registered ? 1 : 0;
        EXPECT_EQ(composite.providerCount(), expected);
    }
    EXPECT_TRUE(logged("Creating game circle with features:Achievements,Leaderboards"));
    EXPECT_TRUE(logged("GameCircle: the extension refused the service; no GameCircle"));
}

TEST_F(AmazonGameCircleServiceTest, CallsGoToTheServiceScreensAndScoresAreWholeNumbers) {
    settings("agc=achievements,leaderboards");
    auto service = AmazonGameCircleService::create();
    ASSERT_TRUE(service);
    // Drops the calls made by create, so that the comparison below starts with the scoreboard.
    calls();
    service->displayScoreboard("word");
    service->submitScore("word", 99.9);
    service->displayAchievements();
    service->grantAchievement("level_end");
    EXPECT_FALSE(service->hasAchievement("level_end"));
    EXPECT_FALSE(service->disableAds());
    // The score's fraction is cut off, not rounded: 99.9 goes out as 99. The achievement goes out
    // with 100, and neither hasAchievement nor disableAds adds a native call.
    EXPECT_EQ(calls(), (Strings{"showLeaderboards", "submitScore word 99", "showAchievements",
                                "submitAchievement level_end 100"}));
    EXPECT_TRUE(logged("Showing Leaderboard:word"));
    native->raiseStatus(AmazonGameCircleService::SERVICE_READY, "Signed in as guest");
    EXPECT_TRUE(logged("GameCircle: service ready Signed in as guest"));
}

TEST_F(AmazonGameCircleServiceTest, WithoutTheExtensionTheServiceRegistersAndDoesNothing) {
    // SetUp has already installed the extension, so it has to go before create looks for one.
    platform::ext::ExtensionRegistry::clear();
    settings("agc=achievements");
    auto service = AmazonGameCircleService::create();
    ASSERT_TRUE(service);
    service->displayScoreboard("word");
    service->submitScore("word", 1);
    service->grantAchievement("x");
    EXPECT_EQ(composite.providerCount(), 1u);
}

}  // namespace
}  // namespace qmgamewrapper::gameservices::providers
