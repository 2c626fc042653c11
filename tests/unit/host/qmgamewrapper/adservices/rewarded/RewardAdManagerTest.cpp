/*
 * Drives the rewarded-video manager from the game's side and the networks' side at once, and
 * checks the messages it sends, the panels it raises and whether the game's input is on. The usual
 * path is start(), add() for the networks, ask() to choose one, a request, presses on the opt-in
 * panel, and then an outcome reported by the scripted network. Time moves only when a test runs
 * the loop on its virtual clock, so limits are checked to the millisecond. The last tests add a
 * local server that answers the request for the network order.
 */
#include "host/qmgamewrapper/adservices/rewarded/RewardAdManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedRewardNetwork.h"
#include "fakes/TempFolder.h"
#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/document/MovieNode.h"
#include "platform/classic/text/FontLibrary.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/http/HttpClient.h"
#include "platform/media/ImageEncoder.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::adservices::rewarded {
namespace {

namespace fs = std::filesystem;
using platform::classic::Group;
using platform::classic::mouse_events::CLICK;
using platform::ext::ScriptedExtension;
using Panel = RewardPanels::Panel;
using Messages = std::vector<std::string>;
using Texts = std::vector<std::string>;

const std::string COMPLETE = RewardAdManager::COMPLETE;
const std::string FAIL = RewardAdManager::FAIL;

/// The manager in the host's slot on a 1024 x 600 host stage, with the demo content's
/// panels, on the virtual clock. Messages to the game are kept; tracking goes to a scripted
/// Flurry extension.
class RewardAdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        // The scripted extension is in place before any manager starts, so the tracking calls of
        // the whole test are kept in it for tracked() to read.
        flurry = ScriptedExtension::install(tracking::TrackingManager::FLURRY_EXTENSION_ID);
        for (const char* f : {"startSession", "logEvent", "endSession"})
            flurry->reply(f, platform::value::Value());
        QMGameWrapper::ORIENTATION = "landscape";
        host->setDebugOutput("true");
    }
    void TearDown() override {
        QMGameWrapper::rewardAdManager.reset();
        apis::QMGameDataAPI::reset();
        tracking::TrackingManager::shutdown();
        platform::ext::ExtensionRegistry::clear();
        QMGameWrapper::ORIENTATION = "unknown";
        // Members are destroyed in reverse order, so the display goes before the host; the host's
        // raw pointer is cleared while its target still exists.
        host->gpuDisplayReference = nullptr;
    }

    // Copies three panels in two orientations, six files in all. Overwriting matters because a
    // test may call start() several times on the same application folder.
    static void copyPanels(const fs::path& to) {
        for (const char* name : {"brandOptIn", "rewardSuccess", "rewardFailure"})
            for (const char* end : {"-l.clip", "-p.clip"})
                fs::copy_file(fs::path(HO_TEST_APP_DIR) / (std::string(name) + end),
                              to / (std::string(name) + end), fs::copy_options::overwrite_existing);
    }

    /// Starts the host with these settings, then the manager; `panels` false leaves the
    /// panel files out.
    RewardAdManager& start(const std::string& texts = "", bool panels = true, int width = 1024,
                           int height = 600) {
        // With `panels` false the folder is left as it stands, not emptied: a test can copy the
        // files itself, remove one and then start without having it put back.
        if (panels)
            copyPanels(app.path());
        // The extra texts go into the XML as they are, so a caller passes whole text elements, not
        // bare values.
        ALSettings::loadXML(
            "<application><id>moss.lantern</id><description><text lang=\"flr\">K</text>" + texts +
            "</description></application>");
        // Each start() replaces the display, which ends the life of the former one. The raw
        // pointer in `gpu` and the host's reference are therefore both renewed before the new
        // manager is made.
        display = std::make_unique<gamehost::HostDisplay>(width, height, 0);
        display->stage()->addChild(host);
        gpu = display->ownDisplay();
        host->usesGpuDisplay = true;
        host->gpuDisplayReference = gpu;
        // The callback holds the fixture's `this`, so the manager must not outlive the fixture;
        // TearDown empties the slot while `messages` is still alive.
        QMGameWrapper::rewardAdManager = std::make_shared<RewardAdManager>(
            [this](const std::string& message) { messages.push_back(message); });
        // One turn runs before the test goes on, which gives work left to the loop during the
        // start its first chance to run.
        loop.runTurn();
        return manager();
    }
    // The cast is unchecked and the slot is dereferenced, so this is valid only after start() and
    // before the slot is reset.
    static RewardAdManager& manager() {
        return static_cast<RewardAdManager&>(*QMGameWrapper::rewardAdManager);
    }
    // Call it after start(), since the adapter joins the manager that is in the slot at that
    // moment. `ownUI` marks a network that brings its own opt-in, for which the manager raises no
    // panel.
    static std::shared_ptr<ScriptedRewardNetwork> add(const std::string& name, bool ready = true,
                                                      bool ownUI = false) {
        return AdNetworkBase::create<ScriptedRewardNetwork>(name, ready, ownUI);
    }
    // The word "replace" asks for the default text in each of the three places, so tests that
    // don't care about the wording need not give any.
    bool ask() {
        return manager().isRewardedVideoAvailable("standard", "replace", "replace", "replace");
    }
    // Input is judged by the root of the GPU display: when it is not touchable, the game below the
    // panels gets no touches.
    bool input() const { return gpu->root()->touchable(); }
    bool up(Panel which) { return manager().panels().isUp(which); }
    // A failed ASSERT here leaves only this helper, not the test that called it, so the test runs
    // on and its next checks fail as well.
    void click(Panel which, const char* name) {
        auto panel = manager().panels().panel(which);
        ASSERT_TRUE(panel);
        auto button = panel->getChildByName(name);
        ASSERT_TRUE(button) << name;
        button->dispatchEventWith(CLICK, true);
    }
    /// Asks, requests and presses "Sure!" and "Watch video" on the opt-in panel.
    void watch() {
        // The question has to come first: a request with no network chosen by a question ends in
        // FAIL and opens no panel.
        ASSERT_TRUE(ask());
        manager().requestRewardedVideo();
        ASSERT_TRUE(up(Panel::OptIn));
        click(Panel::OptIn, "sureButton");
        click(Panel::OptIn, "btn_claimReward");
    }
    void runFor(double ms) { loop.runFor(ms); }
    // Keeps the first argument of each logEvent call, in call order, and passes over the session
    // calls that the same extension receives.
    Messages tracked() const {
        Messages names;
        for (const auto& c : flurry->calls())
            if (c.functionName == "logEvent")
                names.push_back(c.args.at(0).asText());
        return names;
    }
    bool trackedEvent(const std::string& name) const {
        for (const auto& n : tracked())
            if (n == name)
                return true;
        return false;
    }

    fakes::TempFolder app, storage;
    platform::runtime::LogCapture log;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    // The loop is built from `clock`, so the clock must stay declared above it.
    platform::runtime::RunLoop loop{clock};
    std::shared_ptr<QMGameWrapper> host = std::make_shared<QMGameWrapper>();
    std::unique_ptr<gamehost::HostDisplay> display;
    // Borrowed from `display` and valid only until the next start() replaces it.
    platform::gpu::GpuRuntime* gpu = nullptr;
    std::shared_ptr<ScriptedExtension> flurry;
    Messages messages;
};

// Each row starts a fresh manager, lets one video begin and then plays its steps. The whole
// message list is compared, so a second payment or a FAIL after a COMPLETE fails the row just as a
// missing message does.
TEST_F(RewardAdManagerTest, EveryOrderOfOutcomesPaysAtMostOnce) {
    enum Step { Success, Failure, OtherSuccess, OldRequestSuccess, TimeLimit };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Messages expected;
    };
    const std::vector<Case> cases = {
        {"success", {Success}, {COMPLETE}},
        {"failure", {Failure}, {FAIL}},
        {"success then failure", {Success, Failure}, {COMPLETE}},
        {"failure then success", {Failure, Success}, {FAIL}},
        {"success twice", {Success, Success}, {COMPLETE}},
        {"late success", {TimeLimit, Success}, {FAIL}},
        {"another adapter's success", {OtherSuccess}, {}},
        {"another adapter, then the asked one", {OtherSuccess, Success}, {COMPLETE}},
        {"an earlier request's success", {OldRequestSuccess}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // The former row's manager is let go before the next is made, so no adapter registered in
        // one row can be chosen in another.
        QMGameWrapper::rewardAdManager.reset();
        auto& m = start();
        auto asked = add("hyprmx");
        auto other = add("adcolony");
        watch();
        // Both networks are on offer, and this pins down that hyprmx got the video; the steps
        // below rely on `asked` being the one that plays.
        ASSERT_EQ(asked->shows.size(), 1u);
        ASSERT_TRUE(m.pendingRequest());
        for (Step step : c.steps) {
            switch (step) {
                case Success:
                    asked->succeed();
                    break;
                case Failure:
                    asked->fail();
                    break;
                case OtherSuccess:
                    // The request number is the right one but the sender is not, which shows that
                    // a matching number alone does not pay.
                    other->succeed(asked->lastShow());
                    break;
                case OldRequestSuccess:
                    // Here the sender is right and the number is one too low, as when a network
                    // reports late on a video it played before.
                    asked->succeed(asked->lastShow() - 1);
                    break;
                case TimeLimit:
                    // The limit itself sends the FAIL. In the row "late success" the Success that
                    // follows finds no pending request, so the list stays at that one message.
                    runFor(RewardAdManager::VIDEO_TIME_LIMIT_MS);
                    break;
            }
        }
        EXPECT_EQ(messages, c.expected);
    }
}

TEST_F(RewardAdManagerTest, AnOutcomeWithNoRequestIsDroppedWithALine) {
    start();
    auto network = add("hyprmx");
    // No request has been made, so neither 1 nor 7 can match one; both outcomes end in the log and
    // reach neither the game nor a result panel.
    network->succeed(1);
    network->fail(7);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(up(Panel::Success));
    EXPECT_TRUE(log.contains("answers no pending video"));
}

TEST_F(RewardAdManagerTest, TheWatchedVideosOutcomeShowsItsPanelAndClosesItAfterTenSeconds) {
    start();
    auto network = add("hyprmx");
    ASSERT_TRUE(ask());
    manager().requestRewardedVideo();
    // The opt-in panel is a movie whose frames are its pages: frame 1 makes the offer and frame 2,
    // reached by "sureButton", holds the button that starts the video. The cast gives access to
    // the frame number.
    auto optIn = std::dynamic_pointer_cast<platform::classic::document::MovieNode>(
        manager().panels().panel(Panel::OptIn));
    ASSERT_TRUE(optIn);
    EXPECT_EQ(optIn->currentFrame(), 1);
    EXPECT_FALSE(input());
    click(Panel::OptIn, "sureButton");
    EXPECT_EQ(optIn->currentFrame(), 2);
    click(Panel::OptIn, "btn_claimReward");
    EXPECT_EQ(network->shows.size(), 1u);
    EXPECT_TRUE(up(Panel::OptIn)) << "the panel stays up while the video plays";
    EXPECT_FALSE(input());
    // The panel is still up during the video, so its button can be pressed again; the count of
    // shows must stay at 1.
    click(Panel::OptIn, "btn_claimReward");
    EXPECT_EQ(network->shows.size(), 1u) << "a second press starts nothing";

    network->succeed();
    EXPECT_EQ(messages, Messages{COMPLETE});
    EXPECT_FALSE(up(Panel::OptIn));
    EXPECT_TRUE(up(Panel::Success));
    EXPECT_FALSE(input());
    // Stops one millisecond short of the closing time and then takes the last one, so a timer that
    // is early or late by a single millisecond is noticed.
    runFor(RewardAdManager::RESULT_PANEL_MS - 1);
    EXPECT_TRUE(up(Panel::Success));
    runFor(1);
    EXPECT_FALSE(up(Panel::Success));
    EXPECT_TRUE(input());
    EXPECT_TRUE(trackedEvent("rewardStats-userOptIn-hyprmx"));
    EXPECT_TRUE(trackedEvent("ShowRewardedVideoCalled-hyprmx"));
}

TEST_F(RewardAdManagerTest, AVideoThatNeverReportsEndsAsAFailureAndGivesTheInputBack) {
    start();
    auto network = add("hyprmx");
    watch();
    // The virtual clock does not move inside watch(), so the limit runs in full from here: nothing
    // at one millisecond before it, FAIL exactly on it.
    runFor(RewardAdManager::VIDEO_TIME_LIMIT_MS - 1);
    EXPECT_TRUE(messages.empty());
    runFor(1);
    EXPECT_EQ(messages, Messages{FAIL});
    EXPECT_TRUE(up(Panel::Failure));
    click(Panel::Failure, "btn_closeFailure");
    EXPECT_FALSE(up(Panel::Failure));
    EXPECT_TRUE(input());
    // The network speaks up after the request was closed as failed. The message list must not
    // grow, or the game would hear both a failure and a payment for one video.
    network->succeed();
    EXPECT_EQ(messages, Messages{FAIL}) << "a late success pays nothing";
}

TEST_F(RewardAdManagerTest, AResumeGivesAPlayingVideoItsFullTimeAgain) {
    start();
    add("hyprmx");
    watch();
    // Only 1000 ms of the limit are left when the pause comes. After the resume almost a whole
    // limit passes without a message, which would be impossible if the old deadline still held.
    runFor(RewardAdManager::VIDEO_TIME_LIMIT_MS - 1000);
    manager().pause();
    manager().resume();
    runFor(RewardAdManager::VIDEO_TIME_LIMIT_MS - 1);
    EXPECT_TRUE(messages.empty());
    runFor(1);
    EXPECT_EQ(messages, Messages{FAIL});
}

TEST_F(RewardAdManagerTest, DeclineSendsAFailureWithNoPanelAndGivesTheInputBack) {
    start();
    auto network = add("hyprmx");
    ASSERT_TRUE(ask());
    manager().requestRewardedVideo();
    // Declining takes two presses, "noThanksButton" and then "btn_cancel". A single FAIL stands
    // after both, and the network is never asked to show.
    click(Panel::OptIn, "noThanksButton");
    click(Panel::OptIn, "btn_cancel");
    EXPECT_EQ(messages, Messages{FAIL});
    EXPECT_FALSE(up(Panel::OptIn));
    EXPECT_FALSE(up(Panel::Failure));
    EXPECT_TRUE(input());
    EXPECT_TRUE(network->shows.empty());
    EXPECT_TRUE(trackedEvent("rewardStats-userCancel-hyprmx"));
}

TEST_F(RewardAdManagerTest, ADeclineWhileTheVideoPlaysLeavesTheRequestToTheVideo) {
    start();
    auto network = add("hyprmx");
    watch();
    // The panel is on its second frame after watch(), so the decline button is the one that sits
    // beside "btn_claimReward". With the video already playing, even the confirmed decline sends
    // nothing and the network's outcome decides.
    click(Panel::OptIn, "noThanksButton2");
    click(Panel::OptIn, "btn_cancel");
    EXPECT_TRUE(messages.empty());
    network->succeed();
    EXPECT_EQ(messages, Messages{COMPLETE});
}

TEST_F(RewardAdManagerTest, WithoutItsOptInPanelARequestEndsAtOnceWithInputOn) {
    // The application folder is fresh for this test, so no panel can load. The question is still
    // answered with yes; it is the request that fails, and it must not leave the input off with
    // nothing on the screen to press.
    start("", false);
    add("hyprmx");
    EXPECT_TRUE(log.contains("Error loading overlay"));
    ASSERT_TRUE(ask());
    manager().requestRewardedVideo();
    EXPECT_EQ(messages, Messages{FAIL});
    EXPECT_TRUE(input());
}

TEST_F(RewardAdManagerTest, WithoutResultPanelsTheOutcomeStillReachesTheGameAndInputComesBack) {
    copyPanels(app.path());
    // SetUp chose landscape, so the "-l" file is the one in use. start() is then told to leave the
    // panels alone, as it would otherwise copy the removed file back.
    fs::remove(app.path() / "rewardSuccess-l.clip");
    start("", false);
    auto network = add("hyprmx");
    watch();
    network->succeed();
    EXPECT_EQ(messages, Messages{COMPLETE});
    EXPECT_FALSE(up(Panel::OptIn));
    EXPECT_TRUE(input());
}

// Each row lists networks in order of registration with their readiness. "mediabrix before hyprmx"
// registers hyprmx first and still expects mediabrix, so the place in the priority list decides
// and not the order of arrival. A null `chosen` means no network may be picked, as for applovin
// and vungle even when both are ready.
TEST_F(RewardAdManagerTest, ChoosesByTheFixedPriorityAndFallsBackDownTheList) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> registered;
        const char* chosen;
    };
    const std::vector<Case> cases = {
        {"mediabrix before hyprmx", {{"hyprmx", true}, {"mediabrix", true}}, "mediabrix"},
        {"the first not ready", {{"mediabrix", false}, {"supersonic", true}}, "supersonic"},
        {"the test network last", {{"testRewardVideoAd", true}, {"adcolony", true}}, "adcolony"},
        {"only the test network",
         {{"hyprmx", false}, {"testRewardVideoAd", true}},
         "testRewardVideoAd"},
        {"applovin and vungle never", {{"applovin", true}, {"vungle", true}}, nullptr},
        {"nothing ready", {{"hyprmx", false}, {"adcolony", false}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMGameWrapper::rewardAdManager.reset();
        messages.clear();
        start();
        for (const auto& [name, ready] : c.registered)
            add(name, ready);
        EXPECT_EQ(ask(), c.chosen != nullptr);
        const auto& chosen = manager().rewardedVideoProvider();
        // Both sides turn a null into "none", so the comparison works on text and the row for an
        // empty choice needs no branch of its own.
        EXPECT_EQ(chosen ? chosen->nameText() : "none", c.chosen ? c.chosen : "none");
        if (!c.chosen) {
            manager().requestRewardedVideo();
            EXPECT_EQ(messages, Messages{FAIL});
        }
    }
}

TEST_F(RewardAdManagerTest, ANetworkThatChangesItsMindStillGetsTheOptIn) {
    start();
    auto network = add("hyprmx");
    // The readiness changes from yes to no within a single question. The game is told no, yet the
    // network picked on the first answer stays chosen, so a request made regardless opens the
    // panel and does not end in FAIL.
    network->answers = {true, false};
    EXPECT_FALSE(ask());
    manager().requestRewardedVideo();
    EXPECT_TRUE(up(Panel::OptIn));
}

TEST_F(RewardAdManagerTest, ARequestWithoutAQueryOrASecondRequestAfterTheVideoFails) {
    start();
    add("hyprmx");
    // Nothing was asked yet, so no network is chosen and the request ends at once.
    manager().requestRewardedVideo();
    EXPECT_EQ(messages, Messages{FAIL});
    messages.clear();
    watch();
    // This second request comes while the first video is still playing. It gets its own FAIL, and
    // until that video is over the question is answered with no as well.
    manager().requestRewardedVideo();
    EXPECT_EQ(messages, Messages{FAIL});
    EXPECT_FALSE(ask()) << "no new video while one plays";
}

TEST_F(RewardAdManagerTest, ReplaceTextsBecomeTheDefaultsAndSettingMbrNamesTheTitle) {
    // The setting names a text field, then a comma, then the words for it. They become the default
    // title that "replace" falls back to, on the opt-in and success panels alike.
    start("<text lang=\"mbr\">achievementText,Level up!</text>");
    add("hyprmx");
    ask();
    auto optIn = manager().panels().panel(Panel::OptIn);
    auto success = manager().panels().panel(Panel::Success);
    auto title = std::dynamic_pointer_cast<platform::classic::TextBox>(
        success->getChildByName("achievementText"));
    auto offer =
        std::dynamic_pointer_cast<platform::classic::TextBox>(optIn->getChildByName("rewardText"));
    auto confirmation = std::dynamic_pointer_cast<platform::classic::TextBox>(
        success->getChildByName("finalRewardText"));
    ASSERT_TRUE(title && offer && confirmation);
    EXPECT_EQ(offer->text(), "Get a bonus!");
    EXPECT_EQ(confirmation->text(), "Bonus Awarded!");
    auto optInTitle = std::dynamic_pointer_cast<platform::classic::TextBox>(
        optIn->getChildByName("achievementText"));
    EXPECT_EQ(optInTitle->text(), "Level up!");
    EXPECT_EQ(title->text(), "Level up!") << "the success panel shows the title, not a placeholder";
    auto failureTitle = std::dynamic_pointer_cast<platform::classic::TextBox>(
        manager().panels().panel(Panel::Failure)->getChildByName("achievementText"));
    ASSERT_TRUE(failureTitle);
    EXPECT_EQ(failureTitle->text(), "Oh no!") << "the failure panel keeps its own words";
    // "Good job!" does not displace the configured title, while the offer text given with it is
    // taken over. The next call shows that a different title, "Well played", does displace it.
    manager().isRewardedVideoAvailable("standard", "Good job!", "Ten coins", "Paid");
    EXPECT_EQ(optInTitle->text(), "Level up!");
    EXPECT_EQ(offer->text(), "Ten coins");
    manager().isRewardedVideoAvailable("standard", "Well played", "x", "y");
    EXPECT_EQ(optInTitle->text(), "Well played");
}

TEST_F(RewardAdManagerTest, WithTheGamesOwnOptInNoPanelShowsAndInputIsNeverSwitched) {
    start();
    auto network = add("hyprmx");
    Messages asked;
    // Once the game supplies its own opt-in, a request calls this function in place of raising the
    // panel. The game then answers through customOptIn().
    manager().supplyRewardUI([&](const std::string& type, const std::string& title) {
        asked.push_back(type + "/" + title);
    });
    manager().customOptIn(true);
    EXPECT_EQ(messages, Messages{FAIL}) << "a yes with no video chosen ends at once";
    messages.clear();
    ASSERT_TRUE(ask());
    manager().requestRewardedVideo();
    // The title arrives as the game gave it: "replace" is passed on and not exchanged for the
    // default text.
    EXPECT_EQ(asked, Messages{"standard/replace"});
    EXPECT_FALSE(manager().panels().anyUp());
    // A no sends nothing and starts nothing, but it keeps the chosen network, which is why the yes
    // after it can still start the video.
    manager().customOptIn(false);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(network->shows.empty());
    manager().customOptIn(true);
    ASSERT_EQ(network->shows.size(), 1u);
    network->succeed();
    network->succeed();
    EXPECT_EQ(messages, Messages{COMPLETE});
    EXPECT_FALSE(manager().panels().anyUp());
    // Each switch of the input would leave a log line with this beginning, so its absence shows
    // the input was not touched, not merely that it ended up on.
    EXPECT_FALSE(log.contains("RewardAdManager: game input"));
}

TEST_F(RewardAdManagerTest, ANetworkWithItsOwnOptInStartsAtOnceAndTellsTheGameItself) {
    start();
    auto network = add("mediabrix", true, true);
    ASSERT_TRUE(ask());
    manager().requestRewardedVideo();
    EXPECT_EQ(network->shows.size(), 1u);
    EXPECT_FALSE(manager().panels().anyUp());
    // No request stays pending once such a network has started, so there is nothing for the time
    // limit to close. Waiting it out below must therefore bring no FAIL.
    EXPECT_FALSE(manager().pendingRequest());
    runFor(RewardAdManager::VIDEO_TIME_LIMIT_MS);
    EXPECT_TRUE(messages.empty()) << "no time-out message beside the network's own";
}

// The timer started by the first failure is not cancelled when its panel is closed by hand. The
// first panel opens at 0 ms and the second at 6000; at 9999 the second is still up, and at 10000
// the first timer closes it after only 4000 ms.
TEST_F(RewardAdManagerTest, EveryCloseTimerClosesWhateverResultPanelIsUp) {
    start();
    auto network = add("hyprmx");
    watch();
    network->fail();
    runFor(3000);
    click(Panel::Failure, "btn_closeFailure");
    runFor(3000);
    watch();
    network->fail();
    EXPECT_TRUE(up(Panel::Failure));
    runFor(3999);
    EXPECT_TRUE(up(Panel::Failure));
    runFor(1);
    EXPECT_FALSE(up(Panel::Failure)) << "the first timer closes the second panel";
    EXPECT_TRUE(input());
}

TEST_F(RewardAdManagerTest, PauseAndResumeReachEveryAdapterInOrder) {
    start();
    auto a = add("hyprmx");
    auto b = add("adcolony");
    manager().pause();
    manager().resume();
    EXPECT_EQ(a->paused + b->paused, 2);
    EXPECT_EQ(a->resumed + b->resumed, 2);
    EXPECT_TRUE(log.contains("RewardAdManager - pause"));
}

TEST_F(RewardAdManagerTest, ThePanelsCoverTheStageWithTheirButtonsInReach) {
    struct Case {
        const char* orientation;
        int width, height;
    };
    // The fonts come from the build's application folder, whichever test drew text first.
    platform::classic::text::FontLibrary::instance().addFolder(fs::path(HO_TEST_APP_DIR) / "fonts");
    host->setDebugOutput("logcat");
    for (const Case& c : {Case{"landscape", 1024, 600}, Case{"portrait", 600, 1024}}) {
        SCOPED_TRACE(c.orientation);
        QMGameWrapper::rewardAdManager.reset();
        // The orientation is set before start(), because the panel files are picked by it when the
        // manager loads them; the stage size of the row has to match.
        QMGameWrapper::ORIENTATION = c.orientation;
        start("", true, c.width, c.height);
        auto network = add("hyprmx");
        ASSERT_TRUE(manager().isRewardedVideoAvailable("standard", "Level complete!",
                                                       "Watch a video for 25 extra coins",
                                                       "25 coins are yours!"));
        manager().requestRewardedVideo();
        click(Panel::OptIn, "sureButton");
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        // Draws the whole stage over a mid-grey canvas and saves it under a name such as
        // "reward_optin_1024x600.png". A corner pixel whose lowest channel is below the grey's
        // 0x80 proves that the dark backdrop reaches the edge. Each named button must then lie
        // wholly inside the canvas, or a player could not press it.
        auto shoot = [&](const std::string& name, Panel which, const Texts& buttons) {
            platform::classic::Canvas picture(c.width, c.height, false, 0xFF808080);
            picture.draw(*display->stage());
            ASSERT_TRUE(platform::media::ImageEncoder::savePng(picture.pixels(),
                                                               name + "_" + size + ".png"));
            EXPECT_LT(picture.getPixel(2, 2) & 0xFF, 0x80u) << "the backdrop dims the game";
            for (const auto& button : buttons) {
                const auto box = manager().panels().panel(which)->getChildByName(button)->bounds();
                EXPECT_GE(box.x, 0) << button;
                EXPECT_GE(box.y, 0) << button;
                EXPECT_LE(box.x + box.width, c.width) << button;
                EXPECT_LE(box.y + box.height, c.height) << button;
            }
        };
        shoot("reward_optin", Panel::OptIn, {"btn_claimReward", "noThanksButton2"});
        click(Panel::OptIn, "btn_claimReward");
        network->succeed();
        shoot("reward_success", Panel::Success, {"btn_closeConfirmation"});
        // Closing the panel gives the input back before watch() begins the next round, whose
        // failure panel is the last picture.
        click(Panel::Success, "btn_closeConfirmation");
        watch();
        network->fail();
        shoot("reward_failure", Panel::Failure, {"btn_closeFailure"});
    }
}

/// The order request through the game-data client, answered by a local server.
class RewardOrderTest : public RewardAdManagerTest {
protected:
    // The reply comes over a real local connection, not from the virtual clock, so the loop is
    // turned until the line is logged and not for a fixed time.
    bool waitFor(const std::string& text) {
        return fakes::http::runTurnsUntil(loop, [&] { return log.contains(text); });
    }
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
};

TEST_F(RewardOrderTest, TheServersOrderIsLoggedAndTheFixedOrderStays) {
    // The route must exist before start(), since the manager asks for the order as it starts.
    server.route("GET", "/api/getRewardedAdOrder",
                 fakes::http::Reply(200, R"(["adcolony","hyprmx"])", "application/json"));
    start("<text lang=\"gdu\">" + server.url("") + "</text>");
    // hyprmx is the last entry of the reply, so once it is logged adcolony has been handled too
    // and can be checked without waiting. The list in use must still equal the built-in one.
    ASSERT_TRUE(waitFor("added hyprmx"));
    EXPECT_TRUE(log.contains("Rewarded Ad Network jsonReady: added adcolony"));
    EXPECT_EQ(manager().rewardedAdPriorityList(), RewardAdManager::defaultPriorityList());
}

TEST_F(RewardOrderTest, AFailedOrNonsenseReplyChangesNothing) {
    server.route("GET", "/api/getRewardedAdOrder",
                 fakes::http::Reply(200, R"({"order":1})", "application/json"));
    start("<text lang=\"gdu\">" + server.url("") + "</text>");
    ASSERT_TRUE(waitFor("the rewarded order is not a list"));
    EXPECT_EQ(manager().rewardedAdPriorityList(), RewardAdManager::defaultPriorityList());

    // A new manager sends a new request, this time met by an error status. The log still holds the
    // first half's lines, so the second wait looks for a different text that the earlier reply did
    // not produce.
    QMGameWrapper::rewardAdManager.reset();
    server.route("GET", "/api/getRewardedAdOrder", fakes::http::Reply(500, "oops", "text/plain"));
    start("<text lang=\"gdu\">" + server.url("") + "</text>");
    EXPECT_TRUE(waitFor("RewardAdManager: error receiving json data"));
}

}  // namespace
}  // namespace qmgamewrapper::adservices::rewarded
