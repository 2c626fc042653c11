/*
 * Checks the level grid screen: the rule that gives a level its state, what a tap on a thumbnail
 * leads to, and how pages of thumbnails slide and are remembered. The fixture opens the screen
 * through the router and then runs the test loop, so the animations pass in simulated time before
 * anything is asserted. The level count, the unlock counters and the shown page are static and
 * outlive a screen, so the fixture resets them around each test. A test that changes the level
 * count must do so before opening the grid.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/overlays/unlock/TokensLevelUnlock.h"
#include "game/hidden_objects/screens/LevelSelect.h"
#include "game/hidden_objects/vo/LevelVO.h"
#include "ui/UiFixture.h"

namespace hidden_objects::screens {
namespace {

using testing_support::UiFixture;
using vo::LevelVO;

struct LevelSelectTest : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        scenes = Root::NUM_LEVELS;
        // At -1 no page has been shown yet, so the next grid opens on the first page; a value left
        // by an earlier test would open a later one.
        LevelSelect::currentScreenIDX = -1;
        Config::getInstance().levelsMapMode = false;
    }
    void TearDown() override {
        Root::NUM_LEVELS = scenes;
        Root::NUM_LEVELS_UNLOCKED = Root::LEVELS_PLAYED = 0;
        LevelSelect::currentScreenIDX = -1;
        UiFixture::TearDown();
    }
    // The 2.5 simulated seconds let the router switch screens and the thumbnails finish popping
    // in. The reference belongs to the screen that is current at that moment, so fetch it again
    // after anything that replaces the page.
    LevelSelect& open() {
        root()->loadPageByID("levels");
        loop.runFor(2500);
        return current<LevelSelect>();
    }
    std::vector<std::string> states(const LevelSelect& grid) const {
        std::vector<std::string> out;
        for (const auto& thumb : grid.thumbs())
            out.push_back(thumb->state());
        return out;
    }
    // Consecutive thumbnails on the same page collapse to one entry, which relies on the
    // thumbnails being stored in page order. In the middle of a slide from the first page the
    // result is {0, 1}; at rest it has one entry.
    std::vector<int32_t> visiblePages(const LevelSelect& grid) const {
        std::vector<int32_t> out;
        for (const auto& thumb : grid.thumbs())
            if (thumb->visible() && (out.empty() || out.back() != thumb->screenIDX))
                out.push_back(thumb->screenIDX);
        return out;
    }
    /// Counts the level choices that reach the router.
    void listenForChoices() {
        choices_ = root()->addEventListener(
            LevelSelect::GAME_LEVEL_SELECTED,
            [this](platform::events::Event& e) { chosen.push_back(e.data().asInt()); });
    }
    // Gives null while no unlock panel is open, so tests use it for both presence and absence. The
    // reference cast throws if the current screen is not a container.
    overlays::unlock::TokensLevelUnlock* panel() {
        auto& grid = dynamic_cast<platform::gpu::DisplayObjectContainer&>(*root()->currentScreen);
        return dynamic_cast<overlays::unlock::TokensLevelUnlock*>(
            grid.getChildByName("TokensLevelUnlock"));
    }

    int32_t scenes = 0;
    std::vector<int32_t> chosen;
    platform::events::ListenerHandle choices_;
};

TEST(LevelStateRule, FollowsThePlayedAndUnlockedCountsAndTheCoinSwitch) {
    struct Case {
        int32_t i, shown, played, unlocked;
        bool buyable;
        const char* state;
    };
    // Indices start at 0 and the shown count leaves out the free first level: with shown 2, index
    // 2 is playable and 3 is the next to buy. The unlocked count instead ends at the index below
    // it: with 12, index 11 waits and 12 is locked.
    const Case cases[] = {
        // A fresh save with the shipped switches: the first playable, the second buyable.
        {0, 0, 0, 0, true, LevelVO::UNLOCKED_PLAYED},
        {1, 0, 0, 0, true, LevelVO::CAN_BE_UNLOCKED},
        {2, 0, 0, 0, true, LevelVO::LOCKED},
        // Two bought: the third is the one to buy.
        {2, 2, 2, 2, true, LevelVO::UNLOCKED_PLAYED},
        {3, 2, 2, 2, true, LevelVO::CAN_BE_UNLOCKED},
        // Without the coin switch every level is unlocked; unreached ones wait.
        {3, 2, 2, 12, false, LevelVO::LOCKED_UNPLAYED},
        {11, 2, 2, 12, false, LevelVO::LOCKED_UNPLAYED},
        {12, 2, 2, 12, false, LevelVO::LOCKED},
        // The buyable level overrides "unlocked, not reached".
        {3, 2, 2, 12, true, LevelVO::CAN_BE_UNLOCKED},
        // The layout preview counts the unlocked levels as played.
        {5, 5, 2, 5, false, LevelVO::UNLOCKED_PLAYED},
        {6, 5, 2, 5, false, LevelVO::LOCKED},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelSelect::levelState(c.i, c.shown, c.played, c.unlocked, c.buyable), c.state)
            << "level " << c.i << " shown " << c.shown << " played " << c.played << " unlocked "
            << c.unlocked << " buyable " << c.buyable;
}

TEST_F(LevelSelectTest, AFreshSaveShowsOnePagePlayableBuyableAndLockedThatPopsIn) {
    auto& grid = open();
    ASSERT_EQ(int32_t(grid.thumbs().size()), Root::NUM_LEVELS);
    EXPECT_FALSE(grid.usesPagination());
    EXPECT_EQ(grid.leftArrow(), nullptr);
    auto s = states(grid);
    EXPECT_EQ(s[0], LevelVO::UNLOCKED_PLAYED);
    EXPECT_EQ(s[1], LevelVO::CAN_BE_UNLOCKED);
    for (size_t i = 2; i < s.size(); ++i)
        EXPECT_EQ(s[i], LevelVO::LOCKED) << i;
    EXPECT_NE(grid.thumbs()[1]->getChildByName("coin"), nullptr);
    EXPECT_NE(grid.thumbs()[2]->getChildByName("lock"), nullptr);
    for (const auto& thumb : grid.thumbs()) {
        EXPECT_TRUE(thumb->visible());
        EXPECT_DOUBLE_EQ(thumb->alpha(), 1) << "a page shorter than a page pops in too";
    }
}

TEST_F(LevelSelectTest, OnlyAPlayableThumbnailReachesTheRouterAndAPressLeftOutsideNothing) {
    auto& grid = open();
    listenForChoices();
    // On a fresh save index 1 is the buyable one, so index 3 is a locked level that must neither
    // send a choice nor open the panel.
    tap(*grid.thumbs()[3]);
    loop.runFor(100);
    EXPECT_TRUE(chosen.empty()) << "a locked level does nothing";
    EXPECT_EQ(panel(), nullptr);

    auto& first = *grid.thumbs()[0];
    auto b = first.getBounds(nullptr);
    stage().handleTouch(1, platform::gpu::TouchPhase::Began, b.x + 5, b.y + 5);
    loop.runFor(50);
    EXPECT_DOUBLE_EQ(first.alpha(), 0.8);
    stage().handleTouch(1, platform::gpu::TouchPhase::Ended, b.x - 40, b.y - 40);
    loop.runFor(50);
    EXPECT_TRUE(chosen.empty()) << "released outside";
    EXPECT_DOUBLE_EQ(first.alpha(), 0.8);

    tap(first);
    loop.runFor(100);
    EXPECT_EQ(chosen, std::vector<int32_t>{0});
    EXPECT_EQ(played("click"), 2);
}

TEST_F(LevelSelectTest, BuyingTheNextLevelRebuildsTheGridWithItPlayable) {
    auto& grid = open();
    Root::setNumTokens(500);
    tap(*grid.thumbs()[1]);
    loop.runFor(1500);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(root()->unlockScreenInitiatorID, "levels");
    tap(*panel()->view()->getChildByName("Buy"));
    loop.runFor(5000);
    EXPECT_EQ(Root::LEVELS_PLAYED, 1);
    EXPECT_EQ(Root::NUM_LEVELS_UNLOCKED, 1);
    EXPECT_LT(Root::numTokens(), 500);
    // The purchase loads the page anew, so the old reference serves from here on just for
    // comparing addresses and must not be used to reach the grid.
    auto& rebuilt = current<LevelSelect>();
    EXPECT_NE(&rebuilt, &grid);
    loop.runFor(2500);
    auto s = states(rebuilt);
    EXPECT_EQ(s[1], LevelVO::UNLOCKED_PLAYED);
    EXPECT_EQ(s[2], LevelVO::CAN_BE_UNLOCKED);
    EXPECT_EQ(s[3], LevelVO::LOCKED);
}

TEST_F(LevelSelectTest, PagesSlideByArrowsAndTheShownPageIsRememberedForTheRun) {
    Root::NUM_LEVELS = 40;
    auto& grid = open();
    ASSERT_TRUE(grid.usesPagination());
    EXPECT_EQ(grid.pages(), 3);
    EXPECT_EQ(int32_t(grid.thumbs().size()), 40);
    EXPECT_EQ(visiblePages(grid), std::vector<int32_t>{0});
    EXPECT_FALSE(grid.leftArrow()->visible());
    EXPECT_TRUE(grid.rightArrow()->visible());
    // Page 0 is the base for later positions: the container moves 480 to the left for each page,
    // so page 1 is expected at page0X - 480.
    const double page0X = grid.container()->x();

    grid.slideLeft();
    loop.runFor(1200);
    EXPECT_EQ(LevelSelect::currentScreenIDX, 0) << "nothing before the first page";
    EXPECT_EQ(visiblePages(grid), std::vector<int32_t>{0});

    grid.slideRight();
    loop.runFor(200);
    EXPECT_EQ(visiblePages(grid), (std::vector<int32_t>{0, 1})) << "both show while sliding";
    loop.runFor(1000);
    EXPECT_EQ(visiblePages(grid), std::vector<int32_t>{1});
    EXPECT_DOUBLE_EQ(grid.container()->x(), page0X - 480);
    EXPECT_TRUE(grid.leftArrow()->visible());

    // A slide that replaces another: only the page it ends on stays.
    grid.slideRight();
    loop.runFor(300);
    // The first slide aims at page 2, and this one has to end on page 1. That works because the
    // index has already moved to 2 while the slide still runs; counted from 1 it would end on page
    // 0.
    grid.slideLeft();
    loop.runFor(1200);
    EXPECT_EQ(LevelSelect::currentScreenIDX, 1);
    EXPECT_EQ(visiblePages(grid), std::vector<int32_t>{1});

    grid.slideRight();
    loop.runFor(1200);
    EXPECT_FALSE(grid.rightArrow()->visible()) << "the last page";
    grid.slideRight();
    loop.runFor(1200);
    EXPECT_EQ(LevelSelect::currentScreenIDX, 2);
    EXPECT_EQ(visiblePages(grid), std::vector<int32_t>{2});

    // Stops on the middle page before leaving, so the reopened grid must take its page from the
    // static index and show both arrows.
    grid.slideLeft();
    loop.runFor(1200);
    root()->loadPageByID("mainMenu");
    loop.runFor(1000);
    auto& again = open();
    EXPECT_EQ(visiblePages(again), std::vector<int32_t>{1});
    EXPECT_DOUBLE_EQ(again.container()->x(), page0X - 480);
    EXPECT_TRUE(again.leftArrow()->visible());
    EXPECT_TRUE(again.rightArrow()->visible());
    for (const auto& thumb : again.thumbs()) {
        if (thumb->screenIDX == 1) {
            EXPECT_DOUBLE_EQ(thumb->alpha(), 1) << "the remembered page pops in";
        }
    }
}

TEST_F(LevelSelectTest, TheRowsEndAboveThePageDots) {
    Root::NUM_LEVELS = 40;
    auto& grid = open();
    auto* dots = grid.getChildByName("pageDots");
    ASSERT_NE(dots, nullptr);
    double bottom = 0;
    for (const auto& thumb : grid.thumbs())
        if (thumb->visible()) {
            const auto b = thumb->getBounds(nullptr);
            bottom = std::max(bottom, b.y + b.height);
        }
    // Also guards the next check: with no visible thumbnail, bottom would stay 0 and lie above the
    // dots without proving anything.
    EXPECT_GT(bottom, 600) << "four rows";
    EXPECT_LE(bottom, dots->getBounds(nullptr).y);
}

TEST_F(LevelSelectTest, ASwipeTowardTheNextPageTurnsIt) {
    Root::NUM_LEVELS = 20;
    auto& grid = open();
    ASSERT_EQ(grid.pages(), 2);
    // Runs the loop after each phase so that the screen handles the touches one at a time; y stays
    // at 400 to keep the swipe horizontal.
    const auto touch = [&](platform::gpu::TouchPhase phase, double x) {
        stage().handleTouch(1, phase, x, 400);
        loop.runFor(30);
    };
    touch(platform::gpu::TouchPhase::Began, 400);
    touch(platform::gpu::TouchPhase::Moved, 300);
    touch(platform::gpu::TouchPhase::Ended, 250);
    loop.runFor(1200);
    EXPECT_EQ(LevelSelect::currentScreenIDX, 1);
    EXPECT_EQ(visiblePages(grid), std::vector<int32_t>{1});
}

}  // namespace
}  // namespace hidden_objects::screens
