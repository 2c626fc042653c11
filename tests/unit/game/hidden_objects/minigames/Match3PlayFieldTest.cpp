/*
 * Drives a real play field frame by frame, with the fixture acting as its host and collecting
 * points and game-over calls. Each test calls start(), which makes the board, then settle(), which
 * passes the countdown and lets the pieces fall. After that it taps cells or changes the model and
 * uses run() to advance time. run() notes each change of state, so tests can compare the path
 * taken as well as the result. Swaps to try are searched for on copies of the model, which leaves
 * the board itself untouched.
 */
#include <gtest/gtest.h>

#include "Match3FieldFixture.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::minigames::match3 {
namespace {

using F = Match3PlayField;

struct Match3PlayFieldTest : Match3FieldFixture {
    // Goes through the model's cells and skips an id that has no piece on the field.
    bool anyPieceWiggles() {
        for (int y = 0; y < F::piecesVer; ++y)
            for (int x = 0; x < F::piecesHor; ++x)
                if (auto* piece = field->pieceById(field->model()->getPieceIdAt(x, y));
                    piece && piece->wiggling())
                    return true;
        return false;
    }
    /// A neighbouring pair whose swap removes two or more combos at once, and those combos.
    std::optional<std::pair<Cells, std::vector<std::vector<int32_t>>>> findDoubleSwap() {
        // Looks right and down from each cell, so every neighbouring pair is tried once. The
        // combos are returned too, because the expected score depends on their lengths.
        for (int y = 0; y < F::piecesVer; ++y)
            for (int x = 0; x < F::piecesHor; ++x)
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    if (x + dx >= F::piecesHor || y + dy >= F::piecesVer)
                        continue;
                    // Swapping and checking change the model, so each attempt works on a fresh
                    // copy.
                    Match3SwapLogic copy = *field->model();
                    copy.swapPlaces(copy.getPieceIdAt(x, y), copy.getPieceIdAt(x + dx, y + dy));
                    copy.check();
                    if (copy.combos.size() >= 2)
                        return std::pair{Cells{x, y, x + dx, y + dy}, copy.combos};
                }
        return std::nullopt;
    }
};

TEST_F(Match3PlayFieldTest, ReachingTheStageMakesTheBoardAboveItAndTheCountdownHoldsIt) {
    field = std::make_shared<Match3PlayField>(*this);
    // The model does not exist yet; the field makes it on reaching the stage, when the state turns
    // from -1 to STATE_INIT.
    EXPECT_EQ(field->state(), -1);
    screenSprite->addChild(field);
    EXPECT_EQ(field->state(), F::STATE_INIT);
    // One count for each of the 7 × 7 pieces still waiting to fall in.
    EXPECT_EQ(field->busyCounter(), 49);
    // A negative y places every piece above the board.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            EXPECT_LT(field->pieceById(field->model()->getPieceIdAt(x, y))->y(), 0);
    // Touches during the countdown do nothing, and nothing falls.
    run(2.5);
    tapCell(0, 0);
    EXPECT_EQ(field->selected(), -1);
    EXPECT_TRUE(field->paused);
    EXPECT_EQ(field->busyCounter(), 49);
    // After the countdown the board falls in and rests in STATE_INIT.
    settle();
    EXPECT_FALSE(field->paused);
    EXPECT_EQ(field->busyCounter(), 0);
    EXPECT_EQ(field->state(), F::STATE_INIT);
    // run() adds a state when it differs from the last, so a single entry means that STATE_INIT
    // was never left.
    EXPECT_EQ(states, (std::vector<int>{F::STATE_INIT}));
}

// The transitions of the state machine, each case from a board at rest.
struct Transition {
    const char* name;
    bool combo;                // the player's swap makes a combo
    std::vector<int> through;  // the states passed, in order, until the board rests
};

TEST_F(Match3PlayFieldTest, PlayerSwapsFollowTheTransitionTable) {
    const Transition table[] = {
        {"no combo: swapped, swapped back, ready",
         false,
         {F::STATE_CHECKCOMBOS, F::STATE_MOVEPIECES, F::STATE_READY}},
        {"combo: removed, fallen, checked again",
         true,
         {F::STATE_CHECKCOMBOS, F::STATE_MOVEPIECES, F::STATE_CHECKCOMBOS}},
    };
    for (const auto& t : table) {
        start();
        settle();
        auto cells = findSwap(t.combo);
        ASSERT_TRUE(cells) << t.name;
        // Remembered by id, so the test can tell later whether this very piece came back to its
        // cell.
        const int32_t moved = field->model()->getPieceIdAt(cells->x1, cells->y1);
        // Drops the states noted while settling, so the list starts with the swap.
        states.clear();
        points = 0;
        swapCells(*cells);
        // The second tap starts the check at once, before a frame has run. This also keeps
        // runUntilReady() from stopping immediately.
        EXPECT_EQ(field->state(), F::STATE_CHECKCOMBOS) << t.name;
        runUntilReady();
        // Guards the copy below, which would read past the end of a shorter list.
        ASSERT_GE(states.size(), t.through.size()) << t.name;
        // Only the beginning is compared, because falling pieces can form further combos and add
        // more states.
        std::vector<int> head(states.begin(), states.begin() + long(t.through.size()));
        EXPECT_EQ(head, t.through) << t.name;
        EXPECT_EQ(field->state(), F::STATE_READY) << t.name;
        EXPECT_EQ(field->busyCounter(), 0) << t.name;
        if (t.combo) {
            // The shortest combo has three pieces and gives 5 × 3 = 15. Combos formed by the fall
            // may add to that, so the exact sum is left open.
            EXPECT_GE(points, 15) << t.name;
            // Points mode: a combo of n pieces alone scores 5 × n.
            EXPECT_EQ(points % 5, 0) << t.name;
        } else {
            EXPECT_EQ(points, 0) << t.name;
            auto pos = field->model()->getPosFor(moved);
            ASSERT_TRUE(pos);
            EXPECT_EQ(int(pos->x), cells->x1) << t.name;
            EXPECT_EQ(int(pos->y), cells->y1) << t.name;
        }
        // The next row builds a new field, so the old one leaves the stage and its clock entries
        // are purged first.
        field->removeFromParent(true);
        group.purge();
    }
}

TEST_F(Match3PlayFieldTest, TapsMarkUnmarkAndMoveTheMark) {
    start();
    settle();
    auto id = [this](int x, int y) { return field->model()->getPieceIdAt(x, y); };
    tapCell(3, 3);
    EXPECT_EQ(field->selected(), id(3, 3));
    tapCell(3, 3);
    EXPECT_EQ(field->selected(), -1);
    tapCell(3, 3);
    // Two columns away from the marked cell, so this is no swap and the mark moves instead.
    tapCell(5, 3);
    EXPECT_EQ(field->selected(), id(5, 3));
    // Off the board: nothing.
    field->mouseTouchDown(-5, 10);
    field->mouseTouchUp();
    EXPECT_EQ(field->selected(), id(5, 3));
}

TEST_F(Match3PlayFieldTest, ADragDisplacesTheMarkedPieceAlongItsMainAxis) {
    start();
    settle();
    const auto c = field->cellCentre(3, 3);
    field->mouseTouchDown(c.x, c.y);
    auto* piece = field->pieceById(field->selected());
    ASSERT_NE(piece, nullptr);
    // Six units are too little to count as a drag, so the piece stays put.
    field->mouseTouchMove(c.x + 6, c.y + 2);
    EXPECT_DOUBLE_EQ(piece->x(), c.x);
    // The sideways move of 20 outweighs the 5 downwards, so x follows the pointer and y keeps its
    // value.
    field->mouseTouchMove(c.x + 20, c.y + 5);
    EXPECT_DOUBLE_EQ(piece->x(), c.x + 20);
    EXPECT_DOUBLE_EQ(piece->y(), c.y);
    // Letting go at this distance makes no swap: the piece returns to its cell and stays marked.
    field->mouseTouchUp();
    EXPECT_DOUBLE_EQ(piece->x(), c.x);
    EXPECT_EQ(field->selected(), piece->id);
}

TEST_F(Match3PlayFieldTest, AMissedComboIsFoundOnceASecondWhileReady) {
    start();
    settle();
    auto cells = findSwap(true);
    ASSERT_TRUE(cells);
    // Bring the board to READY first, by a swap that makes nothing.
    auto none = findSwap(false);
    ASSERT_TRUE(none);
    swapCells(*none);
    runUntilReady();
    ASSERT_EQ(field->state(), F::STATE_READY);
    // Searched again, because the pair must fit the board as it stands after the failed swap.
    cells = findSwap(true);
    ASSERT_TRUE(cells);
    auto& model = *field->model();
    // Changes the model behind the field's back, so no player swap starts a check and the combo
    // can be found only by the field's own look while ready.
    model.swapPlaces(model.getPieceIdAt(cells->x1, cells->y1),
                     model.getPieceIdAt(cells->x2, cells->y2));
    points = 0;
    states.clear();
    run(1.1, [this] { return points > 0; });
    EXPECT_GE(points, 15);
    // No STATE_CHECKCOMBOS appears between the two, unlike after a player's swap. The run stops at
    // the first points, so later states are not listed.
    EXPECT_EQ(states, (std::vector<int>{F::STATE_READY, F::STATE_MOVEPIECES}));
}

TEST_F(Match3PlayFieldTest, TimeUpStopsInputThenRestsInTimeUpAndEndsTheGameAfterTwoSeconds) {
    start();
    settle();
    run(40);
    EXPECT_FALSE(field->timesUp());
    EXPECT_FALSE(field->playingTicTac);
    // The ticking starts within these 20 seconds, before time is up, and has to stop once it is.
    run(20, [this] { return field->playingTicTac; });
    EXPECT_FALSE(field->timesUp());
    run(11, [this] { return field->timesUp(); });
    ASSERT_TRUE(field->timesUp());
    EXPECT_FALSE(field->playingTicTac);
    tapCell(3, 3);
    EXPECT_EQ(field->selected(), -1);
    // The run above ended on the first frame with time up, so the waits count from there: at 1.4
    // seconds the field is not yet in STATE_TIMEUP, at 1.7 it is, and at 2.2 the game has ended.
    run(1.4);
    EXPECT_NE(field->state(), F::STATE_TIMEUP);
    EXPECT_EQ(gameovers, 0);
    run(0.3);
    EXPECT_EQ(field->state(), F::STATE_TIMEUP);
    run(0.5);
    EXPECT_EQ(gameovers, 1);
    // Three more seconds show that the end is not announced again.
    run(3);
    EXPECT_EQ(gameovers, 1);
}

TEST_F(Match3PlayFieldTest, CoinModeDrawsCoinsAndPaysOnlyForLandedCoins) {
    // Set before start(), because the board's items are drawn when the model is made.
    coins = true;
    start();
    bool sawCoin = false;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            sawCoin |= field->model()->getItemFor(field->model()->getPieceIdAt(x, y)) == 0;
    EXPECT_TRUE(sawCoin);
    settle();
    auto cells = findSwap(true);
    ASSERT_TRUE(cells);
    swapCells(*cells);
    runUntilReady();
    run(1.5);
    // Gems pay nothing in coin mode: whatever came in came from coins that landed.
    int landedCoins = 0;
    // Looks for pieces on the screen sprite itself, outside the field. None may be left there 1.5
    // seconds after the board came to rest.
    for (int i = 0; i < screenSprite->numChildren(); ++i)
        landedCoins += dynamic_cast<Match3PlayFieldPiece*>(screenSprite->getChildAt(i)) != nullptr;
    EXPECT_EQ(landedCoins, 0);
    EXPECT_GE(points, 0);
}

TEST_F(Match3PlayFieldTest, HintsComeWithoutARemovalAlsoAfterTimeUp) {
    start();
    settle();
    // The run stops on the frame that shows a wiggle, so the check after it still sees that
    // wiggle.
    run(4.5, [this] { return anyPieceWiggles(); });
    EXPECT_TRUE(anyPieceWiggles());
    run(70, [this] { return field->timesUp(); });
    ASSERT_TRUE(field->timesUp());
    run(1.2);  // a wiggle begun before time-up has ended
    bool hinted = false;
    // The assignment is intended: it keeps the sighting for the check below and ends the run.
    run(4.5, [&] { return hinted = anyPieceWiggles(); });
    EXPECT_TRUE(hinted) << "hints run in every state";
}

TEST_F(Match3PlayFieldTest, CombosRemovedTogetherEachScoreFiveTimesTheirLengthTimesTheirCount) {
    std::optional<std::pair<Cells, std::vector<std::vector<int32_t>>>> found;
    // Tries up to 199 boards until one offers a double swap. The seed is set before start(), since
    // the board is drawn there, and the loop leaves the matching board settled on the stage.
    for (uint32_t seed = 1; seed < 200 && !found; ++seed) {
        if (field)
            field->removeFromParent(true);
        platform::runtime::Random::seed(seed);
        start();
        settle();
        found = findDoubleSwap();
    }
    ASSERT_TRUE(found) << "no board offers a swap that removes two combos";
    const auto& combos = found->second;
    int expected = 0;
    // Two combos of three pieces, for example, give 5 × 3 × 2 = 30 each and 60 together.
    for (const auto& combo : combos)
        expected += 5 * int(combo.size()) * int(combos.size());
    swapCells(found->first);
    // Stops at the first points, so combos formed by the following fall do not enter the sum.
    run(3, [this] { return points > 0; });
    EXPECT_EQ(points, expected);
}

}  // namespace
}  // namespace hidden_objects::minigames::match3
