/*
 * Checks when the game asks its host for an advertisement, plus two small display objects used
 * around it. AdController::show counts occasions in class-level counters, compares them with the
 * Config settings and, when an ad is due, calls the host through DAZaviROV's facade and logs an
 * analytics event. The AdPacing fixture supplies that facade and notes each call as text, so the
 * tests can count requests and events. CrossPromotionSplash is run on a virtual clock through its
 * whole life.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/AdController.h"
#include "game/hidden_objects/AdDummy.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/CrossPromotionSplash.h"
#include "game/hidden_objects/Engine.h"
#include "platform/gpu/display/Quad.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

using hidden_objects::AdController;
using hidden_objects::Config;
using hidden_objects::Engine;
using platform::value::Function;
using platform::value::List;
using platform::value::Value;

namespace {

// The game inside a recording host: the facade notes every operation the game calls.
class AdPacing : public ::testing::Test {
protected:
    // Counters, settings and the bridge are shared by the whole process, so each test resets them
    // first. dispose() has to come before create(), which fails while an instance exists.
    void SetUp() override {
        AdController::resetCounters();
        Config::resetInstance();
        engine.gameInsideQMWrapper = true;
        dazavirov::DAZaviROV::dispose();
        dazavirov::DAZaviROV::create(stage, "com.tembrik.test");
        Value facade = Value::record();
        for (const char* name : {"showAdvertisement", "logEvent"})
            facade.set(name, Function([this, name = std::string(name)](const List& args) {
                           // Only the first argument is noted. An ad request passes an empty text
                           // there and becomes "showAdvertisement:", while an event becomes
                           // "logEvent:" followed by its name.
                           calls.push_back(name + ":" + (args.empty() ? "" : args[0].asText()));
                           return Value();
                       }));
        dazavirov::DAZaviROV::wrapperAPI = facade;
    }
    // The facade's functions capture this fixture, so the class-level wrapperAPI must be cleared
    // before the fixture is destroyed.
    void TearDown() override {
        dazavirov::DAZaviROV::dispose();
        dazavirov::DAZaviROV::wrapperAPI = Value();
        Config::resetInstance();
    }

    // The whole string must match, so a request that named an ad type would not be counted.
    int asks() const { return int(std::count(calls.begin(), calls.end(), "showAdvertisement:")); }
    // Analytics events the host's tracking received.
    int loggedCount(const std::string& text) const {
        return int(std::count(calls.begin(), calls.end(), "logEvent:" + text));
    }
    // The tracked event has to match exactly, whereas the log is searched for the text.
    bool logged(const std::string& text) const {
        return loggedCount(text) > 0 || log.contains(text);
    }

    platform::runtime::LogCapture log;
    platform::events::EventDispatcher stage;
    Engine engine;
    std::vector<std::string> calls;
};

}  // namespace

// The first menu is counted without asking, so the first event already carries the number 2. The
// optional text is added at the end, as in "menuInit-3-x".
TEST_F(AdPacing, MenuWithShippedSettingsAsksFromTheSecondOccasion) {
    Config::getInstance().ad_showMenuFirstRun = false;
    Config::getInstance().ad_showMenuAfterFirstRun = true;
    EXPECT_FALSE(AdController::show(AdController::AD_MENU));
    EXPECT_EQ(asks(), 0);
    EXPECT_FALSE(logged("3rdPartyAd"));
    EXPECT_TRUE(AdController::show(AdController::AD_MENU));
    EXPECT_EQ(asks(), 1);
    EXPECT_TRUE(logged("3rdPartyAdmenuInit-2"));
    EXPECT_TRUE(AdController::show(AdController::AD_MENU, "x"));
    EXPECT_TRUE(logged("3rdPartyAdmenuInit-3-x"));
}

// The reverse setting: only occasion 1 asks, and the second call returns false without an event
// numbered 2.
TEST_F(AdPacing, MenuFirstRunOnlyAsksOnTheFirstOccasion) {
    Config::getInstance().ad_showMenuFirstRun = true;
    Config::getInstance().ad_showMenuAfterFirstRun = false;
    EXPECT_TRUE(AdController::show(AdController::AD_MENU));
    EXPECT_FALSE(AdController::show(AdController::AD_MENU));
    EXPECT_TRUE(logged("3rdPartyAdmenuInit-1"));
}

// One row of the pacing table: an occasion, its setting, and which of nine calls should return
// true.
struct EveryXCase {
    int32_t occasion;
    int32_t every;
    std::vector<int> asking;  // 1-based occasions that ask, out of nine
    const char* tag;
};

// An occasion asks when its counter is a multiple of the setting: with 3, calls 3, 6 and 9 ask.
// Zero means never and must not end in a division by zero.
TEST_F(AdPacing, EveryXOccasionsAskOnWholeMultiples) {
    const EveryXCase cases[] = {
        {AdController::AD_AFTER_LEVEL, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "3rdPartyAdlevelEnd"},
        {AdController::AD_AFTER_LEVEL, 3, {3, 6, 9}, "3rdPartyAdlevelEnd"},
        {AdController::AD_AFTER_LEVEL, 0, {}, "3rdPartyAdlevelEnd"},
        {AdController::AD_AFTER_MATCH3, 2, {2, 4, 6, 8}, "3rdPartyAdmatch3RoundEnd"},
        {AdController::AD_AFTER_PAIRS, 2, {2, 4, 6, 8}, "3rdPartyAdpairsRoundEnd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.occasion) + " every " + std::to_string(c.every));
        // Each row starts again at occasion 1 and with an empty call list, so asks() counts this
        // row alone.
        AdController::resetCounters();
        calls.clear();
        Config& config = Config::getInstance();
        // All three settings get the row's value, which lets one loop serve each occasion without
        // choosing the field.
        config.ad_showAfterEachXLevels = c.every;
        config.ad_showAfterEachXMatch3 = c.every;
        config.ad_showAfterEachXPairs = c.every;
        const int loggedBefore = loggedCount(c.tag);
        std::vector<int> asking;
        for (int n = 1; n <= 9; ++n)
            if (AdController::show(c.occasion))
                asking.push_back(n);
        EXPECT_EQ(asking, c.asking);
        EXPECT_EQ(asks(), int(c.asking.size()));
        EXPECT_EQ(loggedCount(c.tag) - loggedBefore, int(c.asking.size()));
    }
}

// With a shared counter the pairs call would be the second occasion and would ask at once. Both
// return false here, and each asks on its own second call further down.
TEST_F(AdPacing, CountersOfOccasionsAreSeparateAndZeroDoesNotCount) {
    Config& config = Config::getInstance();
    config.ad_showAfterEachXMatch3 = 2;
    config.ad_showAfterEachXPairs = 2;
    config.ad_showAfterEachXLevels = 0;
    EXPECT_FALSE(AdController::show(AdController::AD_AFTER_MATCH3));
    EXPECT_FALSE(AdController::show(AdController::AD_AFTER_PAIRS));
    EXPECT_FALSE(AdController::show(AdController::AD_AFTER_LEVEL));
    // Had the zero setting counted, the level counter would now be 1 and ask at once.
    config.ad_showAfterEachXLevels = 1;
    EXPECT_TRUE(AdController::show(AdController::AD_AFTER_MATCH3));
    EXPECT_TRUE(AdController::show(AdController::AD_AFTER_PAIRS));
    config.ad_showAfterEachXLevels = 2;
    // The level counter still stands at 0, so this call makes it 1 and the next one makes it 2,
    // which is due.
    EXPECT_FALSE(AdController::show(AdController::AD_AFTER_LEVEL));
    EXPECT_TRUE(AdController::show(AdController::AD_AFTER_LEVEL));
}

// The call list holds ad requests and analytics events alike, so an empty list rules out both.
TEST_F(AdPacing, UnknownOccasionAsksNothing) {
    EXPECT_FALSE(AdController::show(5));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(logged("3rdPartyAd"));
}

// Outside the host, show() must return before it counts. Settings that would ask at once are
// chosen, so the refusal can only come from the engine's flag.
TEST_F(AdPacing, AloneNeverAsksNorCounts) {
    engine.gameInsideQMWrapper = false;
    Config& config = Config::getInstance();
    config.ad_showMenuFirstRun = true;
    config.ad_showAfterEachXLevels = 1;
    for (int32_t occasion : {1, 2, 3, 4})
        EXPECT_FALSE(AdController::show(occasion));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(logged("3rdPartyAd"));
    // Nothing was counted: hosted, the next menu is the first of the process.
    engine.gameInsideQMWrapper = true;
    EXPECT_TRUE(AdController::show(AdController::AD_MENU));
    EXPECT_TRUE(logged("3rdPartyAdmenuInit-1"));
}

// An opacity of 0 hides the block but must not drop it: the child still exists and gives the
// object its size of 120 by 85.
TEST(AdDummy, IsABlackBlockAtTheGivenOpacity) {
    hidden_objects::AdDummy dummy(120, 85, 0);
    ASSERT_EQ(dummy.numChildren(), 1);
    auto* block = dynamic_cast<platform::gpu::Quad*>(dummy.getChildAt(0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->color(), 0x000000u);
    EXPECT_DOUBLE_EQ(block->alpha(), 0);
    EXPECT_DOUBLE_EQ(dummy.width(), 120);
    EXPECT_DOUBLE_EQ(dummy.height(), 85);
}

// The test keeps its own shared pointer to the splash, so its opacity can still be read after it
// has left the parent.
TEST(CrossPromotionSplash, FadesInStaysFadesOutAndLeavesAtThreeSeconds) {
    platform::runtime::RunLoop loop(std::make_shared<platform::runtime::VirtualClock>());
    Config::resetInstance();
    platform::gpu::Sprite parent;
    int finished = 0;
    auto splash =
        std::make_shared<hidden_objects::CrossPromotionSplash>(320, 480, [&] { ++finished; });
    parent.addChild(splash);
    EXPECT_DOUBLE_EQ(splash->alpha(), 0);
    // A negative alpha marks a moment in the middle of the fade, where only a value strictly
    // between 0 and 1 is required.
    struct {
        double atMs;
        double alpha;
        bool onParent;
    } checks[] = {{720, 1, true}, {2490, 1, true}, {2750, -1, true}, {3050, 0, false}};
    double now = 0;
    for (const auto& c : checks) {
        SCOPED_TRACE(c.atMs);
        // runFor takes a duration, so the times in the table are turned into steps: 720, 1770, 260
        // and 300 milliseconds.
        loop.runFor(c.atMs - now);
        now = c.atMs;
        if (c.alpha >= 0) {
            EXPECT_NEAR(splash->alpha(), c.alpha, 1e-9);
        } else {
            EXPECT_GT(splash->alpha(), 0);
            EXPECT_LT(splash->alpha(), 1);
        }
        EXPECT_EQ(splash->parent() != nullptr, c.onParent);
    }
    // The callback must have run once by the end, not once per check or per frame.
    EXPECT_EQ(finished, 1);
    Config::resetInstance();
}
