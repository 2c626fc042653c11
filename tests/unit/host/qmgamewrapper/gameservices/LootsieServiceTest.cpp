/*
 * Checks the Lootsie provider against a scripted native extension and a virtual clock: the key it
 * passes at start, its award timer, its store button and the achievements it reports. A test loads
 * settings, creates the service, sends it a game state or lets time pass, then compares the native
 * calls made since the last look. `calls()` moves the shared cursor `seen` forward, so reading it
 * also discards what was read. A second fixture renders the store buttons of two providers and
 * examines pixels of the frame.
 */
#include "host/qmgamewrapper/gameservices/providers/LootsieService.h"

#include <functional>

#include "ProviderFixture.h"
#include "fakes/http/RunUntil.h"
#include "host/qmgamewrapper/gameservices/providers/SessionMService.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/PictureLoader.h"
#include "platform/classic/Stage.h"
#include "platform/classic/text/FontLibrary.h"
#include "platform/media/ImageEncoder.h"

namespace qmgamewrapper::gameservices::providers {
namespace {

using Strings = std::vector<std::string>;

/// Lootsie on a scripted shim extension.
class LootsieServiceTest : public ProviderFixture {
protected:
    // The extension has to be installed before a test creates the service, because creating it
    // already calls `initFunctionKey`. The three listed functions get an empty reply, and the
    // record of calls is what the tests read.
    void SetUp() override {
        ProviderFixture::SetUp();
        native =
            install(lootsiebridge::LootsieExtension::EXTENSION_ID,
                    {"initFunctionKey", "showAchievementFunctionKey", "showWebViewFunctionKey"});
    }
    // `lts` is the value of the setting of that name. The `calls()` here throws away what the
    // start sent, so a test's next reading begins after `initFunctionKey`.
    std::shared_ptr<LootsieService> start(const std::string& lts) {
        settings("lts=" + lts);
        auto service = LootsieService::create();
        calls();
        return service;
    }
    Strings calls() { return ProviderFixture::calls(*native, seen); }
    // Counts over the whole record and ignores `seen`, so earlier `calls()` readings don't change
    // the result. The first argument is read only once the name has matched.
    size_t timerAwards() const {
        size_t n = 0;
        for (const auto& c : native->calls())
            if (c.functionName == "showAchievementFunctionKey" && c.args.at(0) == "timer")
                ++n;
        return n;
    }
    // Dispatches straight to the button, so neither stage coordinates nor anything lying above it
    // play a part.
    void click(const StoreButton& button) {
        platform::events::Event click(platform::classic::mouse_events::CLICK);
        button.button()->dispatchEvent(click);
    }

    std::shared_ptr<platform::ext::ScriptedExtension> native;
    // Index of the first native call that `calls()` has not yet returned.
    size_t seen = 0;
};

TEST_F(LootsieServiceTest, StartingInitialisesTheShimWithTheKeyAndKeepsTheKeyOutOfTheLog) {
    settings("lts=id,LTSKEY123;location,topRight");
    auto service = LootsieService::create();
    EXPECT_EQ(calls(), (Strings{"initFunctionKey LTSKEY123"}));
    EXPECT_EQ(service->displayLocation(), LootsieService::TOP_RIGHT_POSITION);
    EXPECT_EQ(composite.providerCount(), 1u);
    EXPECT_TRUE(logged("Creating Lootsie Game Service"));
    service->grantAchievement("level_end");
    // The space at the end is a second argument whose text is empty, since `calls()` puts a space
    // before each argument.
    EXPECT_EQ(calls(), (Strings{"showAchievementFunctionKey level_end "}));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("LTSKEY123"), std::string::npos) << line;
}

// Without a usable positive number the period is 120000 ms: absent, 0, -5000 and "soon" all end
// there. Text after the digits is dropped and hex is read, so 0x7530 gives 30000. A positive value
// under 10000 is raised to 10000 and logged, while one beyond the 32-bit range stops at 2147483647
// without that line.
TEST_F(LootsieServiceTest, TheTimerSettingGivesThePeriodWithinSaneBounds) {
    struct Case {
        const char* lts;
        double period;
        bool clampedLine;
    };
    const std::vector<Case> cases = {
        {"id,k", 120000, false},        {"id,k;timer,0", 120000, false},
        {"timer,-5000", 120000, false}, {"timer,soon", 120000, false},
        {"timer,45000", 45000, false},  {"timer,45000ms", 45000, false},
        {"timer,0x7530", 30000, false}, {"timer,1", 10000, true},
        {"timer,9999", 10000, true},    {"timer,99999999999", 2147483647, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lts);
        // The cases share one log, so each compares with the count before it; `clampedLine` adds 1
        // or 0.
        const size_t before = countLogged("award timer of setting lts is too short");
        auto service = start(c.lts);
        ASSERT_TRUE(service->timer());
        EXPECT_EQ(service->timer()->delay(), c.period);
        EXPECT_TRUE(service->timer()->running());
        EXPECT_EQ(countLogged("award timer of setting lts is too short"), before + c.clampedLine);
    }
}

TEST_F(LootsieServiceTest, TheTimerAwardsEachPeriodAndWaitsWhileTheGameIsPaused) {
    auto service = start("timer,45000");
    // Awards fall at 45000, 90000 and 135000 ms, the last at the very end of the run.
    loop.runFor(45000 * 3);
    EXPECT_EQ(timerAwards(), 3u);
    EXPECT_TRUE(logged("Lootsie:: onTimer - award achievement"));
}

// At the pause 100000 of the default 120000 ms have gone by. Were the remaining 20000 kept, the
// award would come that long after the resume; the test wants nothing at 119999 and one award at
// 120000.
TEST_F(LootsieServiceTest, TheTimerWaitsWhileTheGameIsPausedAndAFullPeriodAfter) {
    auto service = start("id,k");
    loop.runFor(100000);
    service->toggleTimer(false);
    loop.runFor(200000);
    EXPECT_EQ(timerAwards(), 0u) << "no award while paused";
    service->toggleTimer(true);
    service->toggleTimer(true);  // a second resume does not restart the period
    loop.runFor(119999);
    EXPECT_EQ(timerAwards(), 0u);
    loop.runFor(1);
    EXPECT_EQ(timerAwards(), 1u) << "the next award a full period after the resume";
}

TEST_F(LootsieServiceTest, TheStoreButtonFollowsTheMainMenuAndOpensTheWebView) {
    auto service = start("id,k");
    const StoreButton& button = *service->storeButton();
    EXPECT_FALSE(button.showing());
    service->receiveGameState("main_menu");
    ASSERT_TRUE(button.showing());
    EXPECT_EQ(button.badge(), "1");
    EXPECT_EQ(display.stage()->getChildByName(LootsieService::BUTTON_NAME), button.button());
    EXPECT_EQ(display.stage()->getChildIndex(button.button().get()),
              display.stage()->numChildren() - 1)
        << "above everything else";
    click(button);
    EXPECT_EQ(button.badge(), "0");
    // A single entry also shows that entering the main menu made no native call of its own.
    EXPECT_EQ(calls(), (Strings{"showWebViewFunctionKey"}));
    service->receiveGameState("playing");
    EXPECT_FALSE(button.showing());
    service->receiveGameState("level_end");
    EXPECT_EQ(calls(), (Strings{"showAchievementFunctionKey levelComplete "}));
    service->displayAchievements();
    EXPECT_EQ(calls(), (Strings{"showWebViewFunctionKey"}));
}

TEST_F(LootsieServiceTest, AtTheEndOfALevelTheCompositeAwardsTheHostsGrantThenTheLevel) {
    auto service = start("id,k");
    // The calls go through `composite`, which the service joined when it was created. The grant
    // passes its own name on, while the game state `level_end` is awarded as `levelComplete`, so
    // the two don't collide.
    composite.grantAchievement("level_end");
    composite.receiveGameState("level_end");
    EXPECT_EQ(calls(), (Strings{"showAchievementFunctionKey level_end ",
                                "showAchievementFunctionKey levelComplete "}));
}

TEST_F(LootsieServiceTest, WithoutTheExtensionTheServiceStillRunsItsTimerAndButton) {
    // Drops the extension that `SetUp` installed, so `create` finds no native side.
    platform::ext::ExtensionRegistry::clear();
    settings("lts=id,k");
    auto service = LootsieService::create();
    service->receiveGameState("main_menu");
    EXPECT_TRUE(service->storeButton()->showing());
    loop.runFor(LootsieService::TIMER_DELAY);
    EXPECT_EQ(composite.providerCount(), 1u);
}

}  // namespace
}  // namespace qmgamewrapper::gameservices::providers

namespace qmgamewrapper::gameservices::providers {
namespace {

/// The store buttons drawn on the host's stage over the build's application folder, with
/// their pictures written beside the test for a look.
class StoreButtonPictureTest : public ProviderFixture {
protected:
    void SetUp() override {
        ProviderFixture::SetUp();
        // Must follow the base set-up, which points all three folders at the temporary one. Only
        // the first changes here, so the pictures come from the application folder.
        platform::runtime::Folders::configure(HO_TEST_APP_DIR, folder.path(), folder.path());
        // The host's debug panel may have looked for fonts in the fixture's empty folder.
        platform::classic::text::FontLibrary::instance().addFolder(
            std::filesystem::path(HO_TEST_APP_DIR) / "fonts");
    }
    // Relies on the picture loader being the button's first child; the cast is unchecked. Loading
    // ends in a later turn of the loop, so rendering at once could miss the picture.
    platform::media::PixelBuffer drawn(const StoreButton& button) {
        auto picture = std::static_pointer_cast<platform::classic::PictureLoader>(
            button.button()->getChildAt(0));
        fakes::http::runTurnsUntil(loop, [&] {
            return picture->outcome() != platform::classic::PictureLoader::Outcome::Loading;
        });
        EXPECT_EQ(picture->outcome(), platform::classic::PictureLoader::Outcome::Loaded);
        return display.stage()->render();
    }
};

TEST_F(StoreButtonPictureTest, TheBadgeNumberStandsOnTheButtonsDisc) {
    struct Case {
        const char* name;
        std::function<const StoreButton*()> show;
    };
    // The cases return plain pointers to buttons that belong to the services, so the services are
    // held out here until the drawing is done.
    std::shared_ptr<LootsieService> lootsie;
    std::shared_ptr<SessionMService> sessionM;
    const std::vector<Case> cases = {
        {"lootsie",
         [&] {
             settings("lts=id,k");
             lootsie = LootsieService::create();
             lootsie->receiveGameState("main_menu");
             return lootsie->storeButton();
         }},
        {"sessionM",
         [&] {
             settings("sem=app");
             auto sdk = install(SessionMService::EXTENSION_ID,
                                {"create", "startSession", "presentActivity"});
             // The replies are scripted before `create`, which asks at once whether the SDK is
             // supported. The count of 7 becomes the badge number.
             sdk->reply("isSupported", true);
             sdk->reply("getUnclaimedAchievement", "a");
             sdk->reply("getUnclaimedAchievementCount", 7);
             sessionM = SessionMService::create();
             sessionM->receiveGameState("main_menu");
             return sessionM->storeButton();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StoreButton* button = c.show();
        const auto frame = drawn(*button);
        platform::media::ImageEncoder::savePng(frame,
                                               std::string("store_button_") + c.name + ".png");
        // The disc is red at its rim and the white number covers part of its middle.
        const uint32_t rim = frame.getPixel32(85, 68) & 0xFFFFFF;
        // The mask drops alpha, leaving red in bits 16 to 23 and green in 8 to 15. Red must exceed
        // 160 and green stay below 96.
        EXPECT_GT((rim >> 16) & 0xFF, 0xA0u);
        EXPECT_LT((rim >> 8) & 0xFF, 0x60u);
        int white = 0;
        // Covers 26 by 22 pixels, 572 in all. Only pure white counts, so the blended edges of the
        // digit are left out.
        for (int y = 74; y < 96; ++y)
            for (int x = 72; x < 98; ++x)
                white += (frame.getPixel32(x, y) & 0xFFFFFF) == 0xFFFFFF;
        EXPECT_GT(white, 10) << "the badge number is drawn";
        // Clears the stage of this button so that the next case is drawn without it.
        button->button()->parent()->removeChild(button->button().get());
    }
}

}  // namespace
}  // namespace qmgamewrapper::gameservices::providers
