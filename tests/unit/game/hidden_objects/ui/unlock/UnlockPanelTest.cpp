/*
 * Checks the panels that sell an unlock for coins: which view the balance brings up, how each way
 * of closing differs from buying, and when coins are taken and saved. The panel records its
 * outcome in the static lastUserAction: cancel on opening, leave on closing, buy on a purchase.
 * Coins, saved data and prices live in shared state, so the cases set the balance before they open
 * a panel. Waits of several seconds let the flying coins and the fade finish before the result is
 * read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/overlays/unlock/LotteryUnavailable.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/overlays/unlock/TokensLevelUnlock.h"
#include "game/hidden_objects/screens/MiniGames.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "platform/runtime/Application.h"
#include "platform/value/Json.h"
#include "ui/UiFixture.h"

namespace hidden_objects::overlays::unlock {
namespace {

using testing_support::UiFixture;
using ui::buttons::MenuButton;

// One day in milliseconds, the unit of the loop's clock.
constexpr double kDayMs = 24 * 3600 * 1000.0;

struct UnlockPanelTest : UiFixture {
    void back() {
        platform::runtime::Application::instance().keyDown(platform::runtime::keys::BACK);
    }
    LocalStorage& storage() { return LocalStorage::getInstance(Root::GAME_ID); }
    // Opens a panel on the current screen and waits for its entrance. With withCallback false the
    // purchase callback is empty, which is how a panel with nothing to sell is made.
    std::shared_ptr<TokensGenericUnlock> open(int32_t price, bool withCallback = true) {
        // The lambda is wrapped in std::function because a bare lambda and nullptr have no common
        // type for the conditional.
        auto panel = std::make_shared<TokensGenericUnlock>(
            TokensGenericUnlock::UNLOCK_DIFFICULTY,
            withCallback ? std::function<void()>([this] {
                ++purchases;
                storage().unlockDifficulty("hard");
            })
                         : nullptr,
            "Unlock difficulty level", "Do you want to unlock\nChallenging difficulty?", price,
            nullptr, [this] { ++closes; }, "game difficulty");
        screenContainer().addChild(panel);
        loop.runFor(1500);
        return panel;
    }
    platform::gpu::DisplayObjectContainer& screenContainer() {
        // A cast to a reference throws if the screen is not a container, so a wrong screen ends
        // the case at once.
        return dynamic_cast<platform::gpu::DisplayObjectContainer&>(*root()->currentScreen);
    }
    // Null both for an unknown name and for a child that is not a menu button.
    MenuButton* button(TokensGenericUnlock& panel, const std::string& name) {
        return dynamic_cast<MenuButton*>(panel.view()->getChildByName(name));
    }
    void press(TokensGenericUnlock& panel, const std::string& name) {
        auto* b = button(panel, name);
        ASSERT_NE(b, nullptr) << name;
        tap(*b);
    }
    // Reads the file anew each time, so it shows what has really been written and not the balance
    // in memory. A file that cannot be parsed gives an empty value.
    platform::value::Value savedOnDisk(const std::string& key) const {
        std::ifstream in(dir / "storage" / (std::string(Root::GAME_ID) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = platform::value::parseJson(text.str());
        return parsed ? (*parsed)[key] : platform::value::Value();
    }
    int purchases = 0;
    int closes = 0;
};

TEST_F(UnlockPanelTest, TheBalanceChoosesTheView) {
    // One coin short, the exact price, and one over: the exact price is enough to buy.
    for (int32_t balance : {99, 100, 101}) {
        SCOPED_TRACE(balance);
        Root::setNumTokens(balance);
        auto panel = open(100);
        EXPECT_EQ(panel->showsBuyView(), balance >= 100);
        if (balance < 100) {
            ASSERT_NE(button(*panel, "Earn"), nullptr);
            EXPECT_FALSE(button(*panel, "Earn")->enabled()) << "no video alone";
            EXPECT_NE(button(*panel, "Mini Games"), nullptr);
            EXPECT_NE(button(*panel, "Daily Reward"), nullptr);
            EXPECT_NE(panel->view()->getChildByName("notEnough"), nullptr);
        } else {
            EXPECT_NE(button(*panel, "Cancel"), nullptr);
        }
        panel->removeFromParent(true);
    }
}

TEST_F(UnlockPanelTest, EveryWayOfClosingLeavesAndCallsBackAfterTheFade) {
    for (const char* way : {"Cancel", "closeBtn", "back"}) {
        SCOPED_TRACE(way);
        Root::setNumTokens(500);
        closes = 0;
        auto panel = open(100);
        // Opening already records a cancel; it turns into leave only when the panel closes.
        EXPECT_EQ(TokensGenericUnlock::lastUserAction, "cancel");
        if (std::string(way) == "back")
            back();
        else if (std::string(way) == "closeBtn")
            tap(*panel->getChildByName("closeBtn"));
        else
            press(*panel, way);
        // 300 ms falls within the fade, before the callback is due.
        loop.runFor(300);
        EXPECT_EQ(closes, 0);
        loop.runFor(1500);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(panel->parent(), nullptr);
        EXPECT_EQ(TokensGenericUnlock::lastUserAction, "leave");
        EXPECT_EQ(Root::numTokens(), 500);
        EXPECT_EQ(purchases, 0);
    }
}

TEST_F(UnlockPanelTest, ABuyingPanelRefusesToCloseAndSavesTheCoinsWithTheUnlock) {
    Root::setNumTokens(250);
    auto panel = open(200);
    // Plants a leftover from an earlier purchase in the static field, so that the next panel has
    // something to reset.
    TokensGenericUnlock::lastUserAction = "buy";
    panel->removeFromParent(true);
    panel = open(200);
    EXPECT_EQ(TokensGenericUnlock::lastUserAction, "cancel") << "reset when a panel opens";
    press(*panel, "Buy");
    // Once Buy is pressed, neither the back key nor Cancel may stop the purchase.
    back();
    press(*panel, "Cancel");
    loop.runFor(1000);
    EXPECT_NE(panel->parent(), nullptr);
    EXPECT_EQ(savedOnDisk("numTokens").asInt(-1), 250) << "nothing saved while coins fly";
    // The coins have landed by now: 250 - 200 leaves 50, in memory and on disk alike.
    loop.runFor(5000);
    EXPECT_EQ(purchases, 1);
    // Buying runs the purchase callback in place of the closing one.
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(TokensGenericUnlock::lastUserAction, "buy");
    EXPECT_EQ(Root::numTokens(), 50);
    EXPECT_EQ(savedOnDisk("numTokens").asInt(-1), 50);
}

TEST_F(UnlockPanelTest, APanelWithoutAPurchaseCallbackTakesNoCoins) {
    Root::setNumTokens(300);
    auto panel = open(200, false);
    press(*panel, "Buy");
    loop.runFor(5000);
    EXPECT_EQ(Root::numTokens(), 300);
    EXPECT_NE(panel->parent(), nullptr);
    // Buy and Cancel stay disabled after the press, yet the back key still closes the panel, as no
    // purchase is under way.
    EXPECT_FALSE(button(*panel, "Buy")->enabled());
    EXPECT_FALSE(button(*panel, "Cancel")->enabled());
    back();
    loop.runFor(1000);
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(UnlockPanelTest, TheDailyRewardIsGatedByItsDate) {
    Root::setNumTokens(0);
    // A date one day ahead makes the reward unavailable, so its button brings up the notice.
    storage().loterryAvailDate = loop.now() + kDayMs;
    auto panel = open(100);
    press(*panel, "Daily Reward");
    // Held weakly: a closed notice is disposed.
    std::weak_ptr<platform::gpu::DisplayObject> notice;
    // The notice is added to the panel itself and not to the screen.
    for (const auto& child : panel->children())
        if (dynamic_cast<LotteryUnavailable*>(child.get()))
            notice = child;
    ASSERT_FALSE(notice.expired());
    loop.runFor(1000);
    // The notice is the newest overlay and takes this key; the panel below must stay.
    back();
    loop.runFor(1000);
    // Closed counts as either destroyed or merely off the tree.
    EXPECT_TRUE(notice.expired() || !notice.lock()->parent());
    EXPECT_NE(panel->parent(), nullptr) << "the notice changes nothing";
    EXPECT_EQ(TokensGenericUnlock::lastUserAction, "cancel");

    press(*panel, "Mini Games");
    loop.runFor(2000);
    EXPECT_EQ(TokensGenericUnlock::lastUserAction, "leave");
    EXPECT_EQ(screen(), screens::MiniGames::CLASS_NAME);
}

TEST(LotteryUnavailableText, WordsTheTimeLeft) {
    // A fixed time passed in as now, so the wording does not depend on the clock.
    const double now = 5e12;
    struct Case {
        std::optional<double> date;
        const char* text;
    };
    // Seconds are dropped, so 59 minutes and 59 seconds read as 59 minutes. Hours do not roll over
    // into days, no date or a past one reads as zero, and both 0 and 1 take the singular.
    const Case cases[] = {
        {now + 61 * 60000.0, "1 hour and 1 minute"},
        {now + 59 * 60000.0 + 59000, "0 hour and 59 minutes"},
        {now + 25 * 3600000.0 + 2 * 60000.0, "25 hours and 2 minutes"},
        {std::nullopt, "0 hour and 0 minute"},
        {now - 3 * 3600000.0, "0 hour and 0 minute"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LotteryUnavailable::timeLeftText(c.date, now),
                  std::string("Three free spins awarded in:\n") + c.text);
}

TEST_F(UnlockPanelTest, LevelPricesFollowTheShippedConfiguration) {
    // Ten coins more per level, held at 50 from the fifth level on.
    const int32_t campaign[] = {10, 20, 30, 40, 50, 50, 50};
    for (int32_t i = 1; i <= 7; ++i)
        EXPECT_EQ(TokensLevelUnlock::levelPrice(true, i), campaign[i - 1]) << i;
    // Starts at 10 and rises by 5, so level 9 reaches 50 and level 10 stays there.
    const int32_t freePlay[] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 50};
    for (int32_t i = 1; i <= 10; ++i)
        EXPECT_EQ(TokensLevelUnlock::levelPrice(false, i), freePlay[i - 1]) << i;
}

TEST_F(UnlockPanelTest, AFreePlayLevelPanelOffersTheNextLevelAndUnlocksIt) {
    auto& config = Config::getInstance();
    config.levelsMapMode = false;
    // With two levels played the panel offers the third, whose free play price is 20.
    Root::LEVELS_PLAYED = 2;
    // Kept so that the check below can ask for one more, whatever number the fixture started with.
    const int32_t unlocked = Root::NUM_LEVELS_UNLOCKED;
    Root::setNumTokens(100);
    int closed = 0;
    auto panel = std::make_shared<TokensLevelUnlock>([&] { ++closed; });
    EXPECT_EQ(panel->price(), 20);
    screenContainer().addChild(panel);
    loop.runFor(1500);
    auto picture = panel->view()->getChildAt(0)->getBounds(nullptr);
    EXPECT_NEAR(picture.x + picture.width / 2, Engine::inst->wid / 2.0, 1)
        << "the picture is centred";
    EXPECT_NEAR(picture.height, Engine::inst->hei * 0.18, 1);
    tap(*panel->view()->getChildByName("Buy"));
    loop.runFor(5000);
    EXPECT_EQ(Root::numTokens(), 80);
    EXPECT_EQ(Root::LEVELS_PLAYED, 3);
    EXPECT_EQ(Root::NUM_LEVELS_UNLOCKED, unlocked + 1);
    EXPECT_EQ(storage().levelsPlayed, 3);
    // Unlike the generic panel above, this one also runs its callback after a purchase.
    EXPECT_EQ(closed, 1);

    // With locking off, constructing the panel is enough to unlock the next level; it is never put
    // on the stage.
    config.lock_levels = false;
    auto open = std::make_shared<TokensLevelUnlock>();
    EXPECT_EQ(Root::LEVELS_PLAYED, 4) << "unlocked at once";
    EXPECT_EQ(open->content()->numChildren(), 0) << "nothing offered";
    // The configuration is shared by the whole process, so the lock is switched on again for later
    // cases.
    config.lock_levels = true;
}

}  // namespace
}  // namespace hidden_objects::overlays::unlock
