/*
 * Checks the panel below the scene, with its target row, score, hint button, intro animation and
 * training walk. A case adds items first, because the panel picks its targets when panelWith
 * builds it, and then drives the panel directly or by moving the virtual clock. Callbacks into the
 * scene are counted in fields such as hints, introEnds and goodJobs. Cases that build several
 * panels reset the old one first, and clear items where the next panel needs a different set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PanelFixture.h"
#include "game/hidden_objects/ui/ProgressBar.h"
#include "game/hidden_objects/ui/level/HintButton.h"

namespace hidden_objects::ui::level {
namespace {

using Names = std::vector<std::string>;

struct GamePanelTest : testing_support::PanelFixture {
    // The cast is unchecked and relies on the display running on the null backend, which records
    // batches and frames for the cases to count.
    platform::gpu::NullRenderBackend& backend() {
        return static_cast<platform::gpu::NullRenderBackend&>(display->renderer().backend());
    }
};

bool contains(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(GamePanelTest, LaysTheRowOutFromThePanelWidth) {
    auto& p = makePanel();
    EXPECT_EQ(p.itemSize, 46);
    ASSERT_NE(p.progressBar(), nullptr);
    EXPECT_DOUBLE_EQ(p.progressBar()->y(), 600 + 46 + 12);
    EXPECT_DOUBLE_EQ(p.progressBar()->height(), 10);
    EXPECT_EQ(p.levelText(), "1/40");
    EXPECT_EQ(p.score(), 0);
    // The bands and values are one picture, drawn again when a value changes.
    auto* backdrop = dynamic_cast<platform::gpu::Image*>(panelGFX->getChildByName("panelBackdrop"));
    ASSERT_NE(backdrop, nullptr);
    // Draws one frame so that nothing is pending. After that a new score must redraw the backdrop
    // picture exactly once and ask for a new frame, and the same score again must do neither.
    loop.runFrames(1);
    ASSERT_FALSE(stage().requiresRedraw());
    const int drawn = backend().targetFrames();
    p.setScore(450);
    EXPECT_EQ(p.score(), 450);
    EXPECT_EQ(backend().targetFrames(), drawn + 1);
    EXPECT_TRUE(stage().requiresRedraw()) << "the next frame shows the new value";
    p.setScore(450);
    EXPECT_EQ(backend().targetFrames(), drawn + 1) << "the same value draws nothing";
}

TEST_F(GamePanelTest, ThePanelsOwnPicturesAndItsWordsDrawInOneBatch) {
    addItems(12, "normal", "Item");
    auto& p = panelWith("random");
    const auto words = std::count_if(p.items2guess_arr.begin(), p.items2guess_arr.end(),
                                     [](const auto& cell) { return cell->mode == "text"; });
    // The random mode has to give a mix of words and pictures here, or the batch count below would
    // say nothing about how words are drawn along with the rest.
    ASSERT_GT(words, 0);
    ASSERT_LT(words, 9);
    ASSERT_NE(p.progressBar(), nullptr);
    loop.runFrames(1);
    auto* backdrop = dynamic_cast<platform::gpu::Image*>(panelGFX->getChildByName("panelBackdrop"));
    ASSERT_NE(backdrop, nullptr);
    // The backdrop's texture source identifies the shared one. Exactly one batch may use it, since
    // a second would mean that something with another source was drawn in between.
    const auto* shared = backdrop->texture()->source().get();
    int batches = 0;
    for (const auto& batch : backend().batches())
        batches += batch.key.source == shared;
    EXPECT_EQ(batches, 1) << "bands and labels, the countdown bar, both buttons and the words";
}

// The row of nine holds the 3 always items and 6 of the 14 normal ones, so the 8 remaining
// candidates must be normal. That makes 17, with the four scenery items left out. Five seeds vary
// the choice, and the rules must hold for each.
TEST_F(GamePanelTest, NineTargetsTakeEveryAlwaysItemAndThePoolFollows) {
    addItems(3, "always", "Always");
    addItems(14, "normal", "Item");
    addItems(2, "background", "Shelf");
    addItems(1, "ghost", "Ghost");
    addItems(1, "foreground", "Front");
    for (int seed = 1; seed <= 5; ++seed) {
        platform::runtime::Random::seed(seed);
        panel.reset();
        // The container outlives the panel, so the old panel's children have to be removed by
        // hand.
        panelGFX->removeChildren(0, -1, true);
        auto& p = panelWith();
        auto names = targetNames();
        ASSERT_EQ(names.size(), 9u);
        for (const char* always : {"Always0", "Always1", "Always2"})
            EXPECT_TRUE(contains(names, always)) << seed;
        ASSERT_EQ(p.candidates().size(), 17u);  // scenery is never a candidate
        for (size_t i = 9; i < p.candidates().size(); ++i) {
            EXPECT_EQ(p.candidates()[i]->itemType, "normal");
            EXPECT_FALSE(contains(names, p.candidates()[i]->name));
        }
        for (size_t k = 0; k < p.items2guess_arr.size(); ++k) {
            // Cells are 46 wide with a gap of 6, so they start at 6, 58, 110 and so on.
            EXPECT_DOUBLE_EQ(p.items2guess_arr[k]->x(), 6 + k * 52.0);
            EXPECT_DOUBLE_EQ(p.items2guess_arr[k]->y(), 606);
            EXPECT_EQ(p.items2guess_arr[k]->mode, "normal");
        }
        EXPECT_TRUE(p.isCorrect(*p.items2guess_arr[0]->sceneItem));
        EXPECT_FALSE(p.isCorrect(*p.candidates()[9]));
    }
}

TEST_F(GamePanelTest, EachPlayModeShowsItsKindOfCell) {
    addItems(12, "normal", "Item");
    for (const char* mode : {"normal", "silhouette", "text"}) {
        panel.reset();
        panelWith(mode);
        for (auto& cell : panel->items2guess_arr)
            EXPECT_EQ(cell->mode, mode);
    }
    std::set<std::string> drawn;
    // Four rounds of nine cells give the random mode 36 draws in which to show all three kinds.
    for (int round = 0; round < 4; ++round) {
        panel.reset();
        panelWith("random");
        for (auto& cell : panel->items2guess_arr)
            drawn.insert(cell->mode);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"normal", "silhouette", "text"}));
}

TEST_F(GamePanelTest, ShortScenesFillWhatTheyCanAndMissingPicturesLeaveGaps) {
    addItems(4, "normal", "Item");
    EXPECT_EQ(panelWith().items2guess_arr.size(), 4u);

    items.clear();
    panel.reset();
    addItems(2, "normal", "NoPicture", false);
    addItems(10, "normal", "Item");
    auto& p = panelWith();
    // The choice is random, so the case counts how many of the first nine candidates have no
    // picture. If both are among them the row has 7 cells, even though candidates are left in the
    // pool.
    size_t missingInRow = 0;
    for (size_t i = 0; i < 9; ++i)
        missingInRow += p.candidates()[i]->missingTexture ? 1 : 0;
    EXPECT_EQ(p.items2guess_arr.size(), 9 - missingInRow);  // the pool does not fill the gaps

    items.clear();
    panel.reset();
    auto& empty = panelWith();
    EXPECT_TRUE(empty.items2guess_arr.empty());
    // With no cells there is nothing to animate, so the intro must end within this call, without
    // the clock moving.
    empty.animateGuessItems();
    EXPECT_EQ(introEnds, 1);
    EXPECT_FALSE(empty.introAnimationInProgress());
}

// Nine cells at about 100 ms each put the end of the intro near 900 ms, between the two checks at
// 850 and 950. The last cells may still be growing then, so their final size and opacity are read
// a second later.
TEST_F(GamePanelTest, ThePopInEndsAfterOneStepPerCell) {
    addItems(9, "normal", "Item");
    auto& p = panelWith();
    p.animateGuessItems();
    loop.runFor(850);
    EXPECT_EQ(introEnds, 0);
    EXPECT_TRUE(p.introAnimationInProgress());
    loop.runFor(100);
    EXPECT_EQ(introEnds, 1);
    EXPECT_FALSE(p.introAnimationInProgress());
    runSeconds(1);
    for (auto& cell : p.items2guess_arr) {
        EXPECT_NEAR(cell->alpha(), 1, 1e-9);
        EXPECT_NEAR(cell->width(), 46, 0.5);
    }
}

TEST_F(GamePanelTest, TheRowClosesUpAfterAFind) {
    addItems(9, "normal", "Item");
    auto& p = panelWith();
    p.animateGuessItems();
    runSeconds(2);
    auto found = p.items2guess_arr[4];
    // The cell is taken out of the list before found() is called, and the local pointer keeps it
    // alive for the checks. It stays on the panel for about a second, and then the other eight
    // close up.
    p.items2guess_arr.erase(p.items2guess_arr.begin() + 4);
    found->found();
    runSeconds(0.9);
    EXPECT_NE(found->parent(), nullptr);
    runSeconds(0.15);
    EXPECT_EQ(found->parent(), nullptr);
    runSeconds(0.6);
    // Eight cells of 52 take 416, which leaves 32 on either side. Adding the gap of 6 and half a
    // cell, 23, gives x values from 61 to 425.
    const int start = (480 - 8 * 52) / 2;
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(p.items2guess_arr[i]->x(), int(start + 6 + 23 + i * 52.0), 1e-6);
}

// Switches on lock_hints, under which hints are counted and can run out.
struct HintAccountingTest : GamePanelTest {
    HintAccountingTest() {
        Config::getInstance().lock_hints = true;
        addItems(9, "normal", "Item");
    }
};

// The last hint is still given, takes the stored count from 1 to 0, and sets the next free hint to
// 30 minutes later on the virtual clock. The button gets no cool-down, because the next press has
// to get through to offer more. That press must neither show a hint nor take the count below 0.
TEST_F(HintAccountingTest, TheLastCountedHintIsShownAndTheNextPressOffersMore) {
    storage().setHintsLeft(1);
    auto& p = panelWith();
    int offers = 0;
    p.showMoreHints = [&](auto, bool) { ++offers; };
    ASSERT_TRUE(p.showsHintCounter());
    EXPECT_EQ(p.hintsText(), "1");
    p.animateGuessItems();
    p.onHintButton();
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(p.hintsText(), "0");
    EXPECT_EQ(storage().hintsLeft(), 0);
    ASSERT_TRUE(storage().hintAvailDate.has_value());
    EXPECT_DOUBLE_EQ(*storage().hintAvailDate, clock->now() + 30 * 60 * 1000);
    EXPECT_FALSE(p.hintButton()->delayReenable);
    EXPECT_EQ(introEnds, 1);  // a counted press ends the intro for the scene at once

    p.onHintButton();
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(storage().hintsLeft(), 0);
}

TEST_F(HintAccountingTest, UncountedHintsShowNoCounterAndCoolDown) {
    Config::getInstance().lock_hints = false;
    // The stored -1 means that hints are not counted, so there is no number to show and a press is
    // limited by the cool-down instead.
    storage().setHintsLeft(-1);
    auto& p = panelWith();
    EXPECT_FALSE(p.showsHintCounter());
    p.animateGuessItems();
    p.onHintButton();
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(introEnds, 0);  // an uncounted press leaves the intro alone
    EXPECT_TRUE(p.hintButton()->delayReenable);
}

// The find arms the sparkle for 10 seconds later, and the settings button is pressed 250 ms into
// the intro. Cells that have not popped in yet must become fully visible at once. The 15 seconds
// that follow pass both due times, so a timer that was not cancelled would show up.
TEST_F(GamePanelTest, TheSettingsButtonEndsTheIntroAndCancelsThePanelsTimers) {
    addItems(9, "normal", "Item");
    auto& p = panelWith();
    p.itemFound();
    p.animateGuessItems();
    loop.runFor(250);
    p.onSettingsButton();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(introEnds, 1);
    for (auto& cell : p.items2guess_arr)
        EXPECT_EQ(cell->alpha(), 1);
    runSeconds(15);
    EXPECT_EQ(introEnds, 1);
    EXPECT_FALSE(p.hintButton()->particlesAnimating());
}

// The first sparkle starts at 10 seconds and is over by 11.6. The second is due at 10 + 12 = 22,
// so the last check at 22.1 finds it running.
TEST_F(GamePanelTest, TheHintButtonSparklesTenSecondsAfterAFindAndThenEveryTwelve) {
    addItems(9, "normal", "Item");
    auto& p = panelWith();
    p.itemFound();
    runSeconds(9.9);
    EXPECT_FALSE(p.hintButton()->particlesAnimating());
    runSeconds(0.2);
    EXPECT_TRUE(p.hintButton()->particlesAnimating());
    runSeconds(1.5);
    EXPECT_FALSE(p.hintButton()->particlesAnimating());
    runSeconds(10.5);
    EXPECT_TRUE(p.hintButton()->particlesAnimating());
}

// Sets up the training walk with one item that has no picture, which must be skipped, and two that
// can be shown.
struct TrainingWalkTest : GamePanelTest {
    TrainingWalkTest() {
        Root::TRAINING_MODE = true;
        addItems(1, "normal", "NoPicture", false);
        addItems(2, "normal", "Item");
    }
};

// One item is shown at a time, as a picture, a silhouette and a word. An automatic hint comes
// every 7 seconds, so there are none at 6.9, one at 7.1 and two at 14.1.
TEST_F(TrainingWalkTest, ItemsComeOneAtATimeInThreeFormsWithAutomaticHints) {
    auto& p = panelWith();
    ASSERT_NE(p.currentSceneItem, nullptr);
    EXPECT_FALSE(p.currentSceneItem->missingTexture);
    EXPECT_EQ(p.hintButton(), nullptr);
    ASSERT_EQ(p.trainingItems_arr.size(), 3u);
    Names modes;
    for (auto& cell : p.trainingItems_arr)
        modes.push_back(cell->mode);
    EXPECT_EQ(modes, (Names{"normal", "silhouette", "text"}));
    EXPECT_TRUE(p.isCorrect(*p.currentSceneItem));
    runSeconds(6.9);
    EXPECT_EQ(hints, 0);
    runSeconds(0.2);
    EXPECT_EQ(hints, 1);
    runSeconds(7);
    EXPECT_EQ(hints, 2);

    p.onSettingsButton();  // the menu cancels the automatic hints; resuming shows one at once
    p.onResume();
    EXPECT_EQ(hints, 3);

    // Building the panel showed the first pictured item, this call moves on to the second, and the
    // next one finds none left. The walk then reports a good job, accepts no item as correct and
    // gives no more hints.
    p.renderGuessItems();
    ASSERT_NE(p.currentSceneItem, nullptr);
    p.renderGuessItems();
    EXPECT_EQ(p.currentSceneItem, nullptr);
    EXPECT_EQ(goodJobs, 1);
    EXPECT_TRUE(p.trainingItems_arr.empty());
    EXPECT_FALSE(p.isCorrect(*items[1]));
    runSeconds(20);
    EXPECT_EQ(hints, 3);
}

TEST_F(TrainingWalkTest, ABonusLevelHintsEveryTwoSecondsAndIsTimed) {
    // Undoes the struct's setting, so the walk comes from the bonus mode alone. Hints arrive every
    // 2 seconds instead of 7, and with no row to animate the intro ends at once.
    Root::TRAINING_MODE = false;
    auto& p = panelWith("bonus");
    EXPECT_NE(p.progressBar(), nullptr);
    EXPECT_TRUE(p.items2guess_arr.empty());
    runSeconds(2.1);
    EXPECT_EQ(hints, 1);
    p.animateGuessItems();
    EXPECT_EQ(introEnds, 1);
}

// In training mode a hint would come every 7 seconds, so 30 seconds cover several due times. None
// of them may run a callback after the panel and its children are gone.
TEST_F(GamePanelTest, PendingStepsDoNothingOnceThePanelIsGone) {
    Root::TRAINING_MODE = true;
    addItems(3, "normal", "Item");
    panelWith();
    panel.reset();
    panelGFX->removeChildren(0, -1, true);
    runSeconds(30);
    EXPECT_EQ(hints, 0);
    EXPECT_EQ(goodJobs, 0);
}

}  // namespace
}  // namespace hidden_objects::ui::level
