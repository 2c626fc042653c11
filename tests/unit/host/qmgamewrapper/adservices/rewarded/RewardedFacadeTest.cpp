/*
 * Checks the path between the facade a game calls and the reward manager in the host's static
 * slot. The fixture puts a recording manager in the slot, builds a wrapper and takes its facade;
 * the tests then call facade entries by name and compare the strings the manager wrote down. In
 * the other direction, the manager keeps the functions the game handed over, and a test calls them
 * as the host would. The slot outlives a single test, so each test fills it at the start and
 * empties it at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "platform/runtime/Folders.h"

namespace qmgamewrapper::adservices::rewarded {
namespace {

using platform::value::Function;
using platform::value::List;
using platform::value::Value;
using Texts = std::vector<std::string>;

/// A rewarded manager that writes each call it gets, with its arguments, and hands the game's
/// functions back to the test.
class CallRecordingManager : public IRewardAdManager {
public:
    // Answers true while the filtered query answers false, so a test can tell from the result
    // alone which of the two a facade entry reached.
    bool isRewardedVideoAvailable(const std::string& a, const std::string& b, const std::string& c,
                                  const std::string& d) override {
        // The bars keep the argument positions visible: a default that lands in the wrong place
        // changes the string.
        calls.push_back("available " + a + "|" + b + "|" + c + "|" + d);
        return true;
    }
    bool isRewardedVideoAvailableFiltered(const std::string& a, const std::string& b) override {
        calls.push_back("availableFiltered " + a + "|" + b);
        return false;
    }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    void requestRewardedVideo() override { calls.push_back("request"); }
    void requestRewardedVideoFiltered(const std::string& a, const std::string& b) override {
        calls.push_back("requestFiltered " + a + "|" + b);
    }
    // Leaves no entry in `calls`. The function is stored as it comes, an empty one included, which
    // is how a test sees that the game took its screen back.
    void supplyRewardUI(ShowRewardUI show) override { showOptIn = std::move(show); }
    void listenForCurrencyEvent(CurrencyCallback callback) override {
        currency = std::move(callback);
    }
    void customOptIn(bool optIn) override { calls.push_back(optIn ? "optIn yes" : "optIn no"); }
    // This and the next three overrides exist to complete the interface; a call that reaches them
    // leaves no trace in `calls`.
    void customOptInFiltered(bool, const std::string&) override {}
    void includeAdProvider(std::shared_ptr<AdNetworkBase>) override {}
    void videoSuccess(const AdNetworkBase&, RewardRequestId) override {}
    void videoFail(const AdNetworkBase&, RewardRequestId) override {}
    void showCurrencyOffer() override { calls.push_back("currencyOffer"); }

    Texts calls;
    ShowRewardUI showOptIn;
    CurrencyCallback currency;
};

/// The game host's facade with a recording manager in the rewarded slot.
class RewardedFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), app.path(), app.path());
        ALSettings::loadXML(
            "<application><id>moss.lantern</id><description></description></application>");
        QMGameWrapper::rewardAdManager = manager;
        wrapper = std::make_unique<GameWrapper>(display, platform::classic::Rect{0, 0, 1024, 600},
                                                AppContext::desktopContext());
        facade = wrapper->facade();
    }
    // The wrapper goes first, while the slot still holds the manager. Emptying the static slot
    // keeps this recorder out of the next test.
    void TearDown() override {
        wrapper.reset();
        QMGameWrapper::rewardAdManager.reset();
    }

    fakes::TempFolder app;
    // Declared before `loop`, which is built from it: members are initialised in the order of
    // their declaration.
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    QMGameWrapper host;
    gamehost::HostDisplay display{1024, 600, 0};
    std::shared_ptr<CallRecordingManager> manager = std::make_shared<CallRecordingManager>();
    std::unique_ptr<GameWrapper> wrapper;
    Value facade;
};

// Arguments the game leaves out are filled in before the manager sees them. With two of four
// given, "help" and "Stuck?" stay in front and "replace" takes the last two places; an opt-in
// without an argument counts as a no.
TEST_F(RewardedFacadeTest, TheGamesCallsReachTheManagerWithTheirDefaults) {
    EXPECT_TRUE(facade["isRewardedVideoAvailable"].call().asBool());
    EXPECT_TRUE(facade["isRewardedVideoAvailable"].call({"help", "Stuck?"}).asBool());
    EXPECT_FALSE(
        facade["isRewardedVideoAvailableFiltered"].call({"standard", "secondNeutral"}).asBool());
    facade["requestRewardedVideo"].call();
    facade["requestRewardedVideoFiltered"].call({"standard", "secondNeutral"});
    facade["customOptIn"].call({true});
    facade["customOptIn"].call();
    facade["showCurrencyOffer"].call();
    // Pause and resume come in as wrapper events, not through the facade, yet end up in the same
    // list, so the comparison below also checks the order across both ways in.
    wrapper->onGameApiEvent(GameWrapper::CMD_PAUSE_GAME, "", {});
    wrapper->onGameApiEvent(GameWrapper::CMD_RESUME_GAME, "", {});
    EXPECT_EQ(manager->calls, (Texts{"available replace|replace|replace|replace",
                                     "available help|Stuck?|replace|replace",
                                     "availableFiltered standard|secondNeutral", "request",
                                     "requestFiltered standard|secondNeutral", "optIn yes",
                                     "optIn no", "currencyOffer", "pause", "resume"}));
}

// The game's functions take a list of values, while the manager calls them with plain C++
// arguments. The test calls the manager's stored copies to check that the conversion keeps the
// order and the types.
TEST_F(RewardedFacadeTest, TheGamesFunctionsAreCalledWhileTheHostHoldsThem) {
    Texts shown;
    facade["supplyRewardUI"].call({Function([&shown](const List& args) {
        shown.push_back(args.at(0).asText() + "/" + args.at(1).asText());
        return Value();
    })});
    // Stops the test if nothing was stored, since the next lines call through it.
    ASSERT_TRUE(manager->showOptIn);
    manager->showOptIn("standard", "Good job!");
    manager->showOptIn("help", "Stuck?");
    EXPECT_EQ(shown, (Texts{"standard/Good job!", "help/Stuck?"}));
    int granted = 0;
    facade["listenForCurrencyEvent"].call({Function([&granted](const List& args) {
        granted += args.at(0).asInt();
        return Value();
    })});
    ASSERT_TRUE(manager->currency);
    manager->currency(5);
    EXPECT_EQ(granted, 5);

    // This copy still leads to the game's function after the manager's own one has been replaced
    // by an empty one. That makes it possible to call it after the wrapper is gone and to see that
    // `shown` stays at two entries.
    auto showOptIn = manager->showOptIn;
    facade["supplyRewardUI"].call({Value()});
    EXPECT_FALSE(manager->showOptIn) << "no function gives the manager its own panel back";
    wrapper.reset();
    showOptIn("standard", "late");
    EXPECT_EQ(shown.size(), 2u) << "nothing reaches the game once its host is gone";
}

// The slot is emptied after the facade was built, so the false answer shows that the entries look
// at the slot at the time of the call. The request and the pause have no result to compare; they
// pass by returning without a crash.
TEST_F(RewardedFacadeTest, WithoutAManagerTheRowsAnswerNothing) {
    QMGameWrapper::rewardAdManager.reset();
    EXPECT_FALSE(facade["isRewardedVideoAvailable"].call().asBool());
    facade["requestRewardedVideo"].call();
    wrapper->onGameApiEvent(GameWrapper::CMD_PAUSE_GAME, "", {});
}

}  // namespace
}  // namespace qmgamewrapper::adservices::rewarded
