#include "host/qmgamewrapper/gameservices/GameServicesManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qmgamewrapper::gameservices {
namespace {

/// A service that writes each call it gets, prefixed by its name, into a shared list.
class RecordingService : public IGameServicesAPI {
public:
    RecordingService(std::string name, std::vector<std::string>& calls, bool vetoesAds = false)
        : name_(std::move(name)), calls_(calls), vetoesAds_(vetoesAds) {}

    void initialize() override { note("initialize"); }
    std::string getName() override { return name_; }
    void openOverlay() override { note("openOverlay"); }
    void displayScoreboard(const std::string& id) override { note("displayScoreboard " + id); }
    void hideScoreboard() override { note("hideScoreboard"); }
    // The cast to int keeps the text short: a score of 1200 is written as 1200 and not as
    // 1200.000000.
    void submitScore(const std::string& id, double score, const std::string& extra) override {
        note("submitScore " + id + " " + std::to_string(static_cast<int>(score)) + " " + extra);
    }
    void displayAchievements() override { note("displayAchievements"); }
    void grantAchievement(const std::string& id) override {
        // Throws before anything is noted, so a failed grant leaves no entry in the list.
        if (id == "boom")
            throw std::runtime_error("service failed");
        note("grantAchievement " + id);
    }
    bool hasAchievement(const std::string& id) override {
        note("hasAchievement " + id);
        return false;
    }
    void receiveGameState(const std::string& state) override { note("receiveGameState " + state); }
    bool disableAds() override {
        note("disableAds");
        return vetoesAds_;
    }

private:
    void note(const std::string& call) { calls_.push_back(name_ + ": " + call); }

    std::string name_;
    // A reference, not a copy: the list has to outlive the service.
    std::vector<std::string>& calls_;
    bool vetoesAds_;
};

class GameServicesManagerTest : public ::testing::Test {
protected:
    // No composite is named here; the service lands in the fixture's one because that is the
    // latest made.
    void add(const std::string& name, bool vetoesAds = false) {
        GameServicesManager::addProvider(
            std::make_shared<RecordingService>(name, calls, vetoesAds));
    }

    // Declared before the composite, so it is destroyed after it, and the services registered
    // there do not outlive the list they write to.
    std::vector<std::string> calls;
    GameServicesManager composite;
};

// With no providers the calls do nothing and the two questions answer false. The composite still
// has its own name, and getInstance returns the fixture's object instead of making another.
TEST_F(GameServicesManagerTest, WithoutServicesEveryPassIsEmpty) {
    composite.receiveGameState("main_menu");
    composite.grantAchievement("level_end");
    EXPECT_FALSE(composite.disableAds());
    EXPECT_FALSE(composite.hasAchievement("level_end"));
    EXPECT_EQ(composite.getName(), "Game Service Manager");
    EXPECT_EQ(&GameServicesManager::getInstance(), &composite);
}

TEST_F(GameServicesManagerTest, EveryCallReachesEachServiceInRegistrationOrder) {
    add("lootsie");
    add("amazongamecircle");
    // This call is not passed on: the expected list has no initialize entry for either service.
    // Services are initialized elsewhere than through the composite.
    composite.initialize();
    composite.openOverlay();
    composite.displayScoreboard("board");
    composite.hideScoreboard();
    composite.submitScore("board", 1200, "x");
    composite.displayAchievements();
    composite.grantAchievement("first");
    composite.receiveGameState("level_end");
    // The calls go out one at a time to both services, first registered first, before the next
    // call starts.
    const std::vector<std::string> expected = {
        "lootsie: openOverlay",
        "amazongamecircle: openOverlay",
        "lootsie: displayScoreboard board",
        "amazongamecircle: displayScoreboard board",
        "lootsie: hideScoreboard",
        "amazongamecircle: hideScoreboard",
        "lootsie: submitScore board 1200 x",
        "amazongamecircle: submitScore board 1200 x",
        "lootsie: displayAchievements",
        "amazongamecircle: displayAchievements",
        "lootsie: grantAchievement first",
        "amazongamecircle: grantAchievement first",
        "lootsie: receiveGameState level_end",
        "amazongamecircle: receiveGameState level_end",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(composite.getName(), "Game Service Manager");
}

// The first service's true already settles the answer, yet the second must still be asked, so the
// pass may not stop early. The answer is true when at least one service vetoes.
TEST_F(GameServicesManagerTest, AnAdVetoStillAsksEveryLaterService) {
    add("sessionM", true);
    add("GooglePlayGameServices");
    EXPECT_TRUE(composite.disableAds());
    EXPECT_FALSE(composite.hasAchievement("a"));
    const std::vector<std::string> expected = {
        "sessionM: disableAds", "GooglePlayGameServices: disableAds", "sessionM: hasAchievement a",
        "GooglePlayGameServices: hasAchievement a"};
    EXPECT_EQ(calls, expected);
}

// The composite does not catch: the first service throws, the second is never reached, and the
// exception goes to the caller. Had the pass gone on, the second would have thrown as well, and
// the list is empty in either case.
TEST_F(GameServicesManagerTest, AServiceThatThrowsEndsThePassAndReachesTheCaller) {
    add("first");
    add("second");
    EXPECT_THROW(composite.grantAchievement("boom"), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST(GameServicesManagerLifeTest, TheLastCompositeMadeIsTheReferenceWhileItLives) {
    {
        GameServicesManager first;
        {
            GameServicesManager second;
            EXPECT_EQ(GameServicesManager::REFERENCE, &second);
        }
        // Destroying the current composite clears the pointer; it does not go back to first,
        // although that one is still alive.
        EXPECT_EQ(GameServicesManager::REFERENCE, nullptr);
    }
    // With none left, registering makes one, which stays for the run.
    static std::vector<std::string> calls;
    // The composite made here survives the test and keeps a service that refers to calls, which is
    // why that list is static and not a local.
    GameServicesManager::addProvider(std::make_shared<RecordingService>("late", calls));
    ASSERT_NE(GameServicesManager::REFERENCE, nullptr);
    EXPECT_EQ(GameServicesManager::getInstance().providerCount(), 1u);
}

}  // namespace
}  // namespace qmgamewrapper::gameservices
