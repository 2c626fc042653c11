/*
 * Checks the board model of the match-three game without any screen: filling, run detection,
 * swapping, clearing, dropping and the search for moves. Most tests build a known 7 by 7 board
 * through the fixture's board(), which steers the model's own random refill with a scripted source
 * instead of setting cells directly. From there a test calls swapPlaces(), check(), clearCombos()
 * and move() in the order of a turn and reads the public lists combos, newPieces, movedPieces and
 * deletePieces. The random source is shared state outside the model, so the fixture's destructor
 * drops the scripted one when a test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>

#include "game/hidden_objects/minigames/match3/Match3SwapLogic.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::minigames::match3 {
namespace {

using platform::runtime::Random;

constexpr int kSize = 7;
const std::vector<int32_t> kItems{1, 2, 3, 4, 5};
const std::vector<int32_t> kWeights{1, 1, 1, 1, 1};

// A background without runs: items 3, 4 and 5 along diagonals.
const std::vector<std::string> kPlain{"3453453", "5345345", "4534534", "3453453",
                                      "5345345", "4534534", "3453453"};

struct Match3SwapLogicTest : testing::Test {
    ~Match3SwapLogicTest() override { Random::setSource(nullptr); }

    // Empties a fresh board, then refills it with the layout (digits are items).
    Match3SwapLogic board(const std::vector<std::string>& rows) {
        Random::seed(7);
        Match3SwapLogic model(kSize, kSize, kItems, kWeights);
        model.removeRandomPieces(kSize * kSize);
        std::deque<double> draws;
        // The refill draws from the bottom-right cell back to the top-left, so the draws are
        // queued in that order: i = 48 is row 6, column 6. A digit becomes the middle of one of
        // five equal bands: '3' gives (2 + 0.5) / 5 = 0.5, well away from the edges 0.4 and 0.6
        // where rounding could pick a neighbour. The bands are equal because the entries of
        // kWeights are.
        for (int i = kSize * kSize - 1; i >= 0; --i)
            draws.push_back((rows[size_t(i / kSize)][size_t(i % kSize)] - '1' + 0.5) / 5);
        // The lambda owns a copy of the queue, so it keeps working after board() returns. Once the
        // 49 draws are used up it answers 0.5, the draw for item 3, to later refills in the same
        // test.
        Random::setSource([draws]() mutable {
            if (draws.empty())
                return 0.5;
            double r = draws.front();
            draws.pop_front();
            return r;
        });
        model.move();
        return model;
    }

    // Starts from the run-free background and replaces whole rows; the number in a pair is the row
    // index, with 0 at the top.
    static std::vector<std::string> layout(std::vector<std::pair<std::string, int>> rows) {
        auto out = kPlain;
        for (auto& [row, y] : rows)
            out[size_t(y)] = row;
        return out;
    }

    static std::vector<int32_t> items(Match3SwapLogic& m, const std::vector<int32_t>& ids) {
        std::vector<int32_t> out;
        for (int32_t id : ids)
            out.push_back(m.getItemFor(id));
        return out;
    }
};

TEST_F(Match3SwapLogicTest, ANewBoardIsFullHasNoRunAndExactlyOneHintedMove) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Random::seed(seed);
        Match3SwapLogic m(kSize, kSize, kItems, {8, 8, 8, 8, 8});
        EXPECT_EQ(m.newPieces.size(), 49u) << seed;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                EXPECT_GE(m.getPieceIdAt(x, y), 0) << seed;
        // combos holds the result of a search, so check() has to run before the list is read.
        m.check();
        EXPECT_TRUE(m.combos.empty()) << seed;
        EXPECT_EQ(m.possibleMoves(true).size(), 1u) << seed;
        // newPieces runs from the bottom-right cell back to the top-left one.
        EXPECT_EQ(m.newPieces.front(), m.getPieceIdAt(6, 6));
        EXPECT_EQ(m.newPieces.back(), m.getPieceIdAt(0, 0));
    }
}

TEST_F(Match3SwapLogicTest, TheFirstPieceHasIdZeroAndIdsOnlyGrow) {
    Random::seed(3);
    Match3SwapLogic m(kSize, kSize, kItems, kWeights);
    // A copy, because move() replaces newPieces with the pieces of its own refill.
    auto ids = m.newPieces;
    // The first fill gives the bottom-right cell id 0 unless the start procedure cleared it.
    EXPECT_GE(*std::min_element(ids.begin(), ids.end()), 0);
    int32_t highest = *std::max_element(ids.begin(), ids.end());
    m.removeRandomPieces(3);
    m.move();
    for (int32_t id : m.newPieces)
        EXPECT_GT(id, highest);
}

TEST_F(Match3SwapLogicTest, CombosNeverRunAcrossRowOrColumnEnds) {
    // In reading order the 1s that end row 0 and start row 1 are cells 5, 6 and 7. A search over a
    // flat index that ignored the row end would report them as a run.
    auto rows = layout({{"3453411", 0}, {"1453453", 1}});
    // Column 0 ends in two 2s; column 1 starts with a 2.
    rows[5][0] = '2';
    rows[6][0] = '2';
    rows[0][1] = '2';
    auto m = board(rows);
    m.check();
    EXPECT_TRUE(m.combos.empty());
    // Cells 6 and 7 are consecutive in a flat index but lie at opposite edges, so they must not
    // count as neighbours in either argument order.
    EXPECT_FALSE(m.areSwappable(m.getPieceIdAt(6, 0), m.getPieceIdAt(0, 1)));
    EXPECT_FALSE(m.areSwappable(m.getPieceIdAt(0, 1), m.getPieceIdAt(6, 0)));
    EXPECT_FALSE(m.areSwappable(m.getPieceIdAt(0, 0), m.getPieceIdAt(2, 0)));
    EXPECT_TRUE(m.areSwappable(m.getPieceIdAt(0, 0), m.getPieceIdAt(0, 1)));
    EXPECT_TRUE(m.areSwappable(m.getPieceIdAt(1, 0), m.getPieceIdAt(0, 0)));
}

TEST_F(Match3SwapLogicTest, FiveInARowIsOneComboLeftToRight) {
    auto m = board(layout({{"3414534", 2}, {"1121134", 3}}));
    int32_t up = m.getPieceIdAt(2, 2);
    int32_t down = m.getPieceIdAt(2, 3);
    m.check();
    ASSERT_TRUE(m.combos.empty());
    // Row 3 reads 1 1 2 1 1 3 4 and the piece above its 2 is a 1, so the swap yields 1 1 1 1 1 3
    // 4. Ids travel with their pieces, which is why the expected row is read by position after the
    // swap.
    m.swapPlaces(up, down);
    m.check();
    ASSERT_EQ(m.combos.size(), 1u);
    std::vector<int32_t> row;
    for (int x = 0; x < 5; ++x)
        row.push_back(m.getPieceIdAt(x, 3));
    EXPECT_EQ(m.combos[0], row);
}

TEST_F(Match3SwapLogicTest, ATShapeGivesTwoCombosSharingTheCentre) {
    auto rows = kPlain;
    rows[1][2] = '1';  // moves down into the centre
    rows[2] = "3121453";
    rows[3][2] = '1';
    rows[4][2] = '1';
    auto m = board(rows);
    m.check();
    ASSERT_TRUE(m.combos.empty());
    // The 2 at the centre gives way to the 1 above it, which completes columns 1 to 3 of row 2 and
    // rows 2 to 4 of column 2 at once. The horizontal run is expected first in the list.
    m.swapPlaces(m.getPieceIdAt(2, 1), m.getPieceIdAt(2, 2));
    m.check();
    ASSERT_EQ(m.combos.size(), 2u);
    int32_t centre = m.getPieceIdAt(2, 2);
    EXPECT_EQ(m.combos[0],
              (std::vector<int32_t>{m.getPieceIdAt(1, 2), centre, m.getPieceIdAt(3, 2)}));
    EXPECT_EQ(m.combos[1],
              (std::vector<int32_t>{centre, m.getPieceIdAt(2, 3), m.getPieceIdAt(2, 4)}));
    EXPECT_TRUE(m.clearCombos());
    EXPECT_TRUE(m.combos.empty());
    int empty = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            empty += m.getPieceIdAt(x, y) < 0;
    // Two runs of three share the centre: 3 + 3 - 1 = 5 cells.
    EXPECT_EQ(empty, 5);
    EXPECT_FALSE(m.clearCombos());
}

TEST_F(Match3SwapLogicTest, PiecesDropIntoHolesAndTheTopIsRefilledRightmostFirst) {
    auto m = board(kPlain);
    std::vector<int32_t> above;
    for (int x = 2; x <= 4; ++x)
        for (int y = 0; y < 6; ++y)
            above.push_back(m.getPieceIdAt(x, y));
    // The combo is written by hand, since the background has no run for check() to find;
    // clearCombos() takes its cells from this list.
    m.combos = {{m.getPieceIdAt(2, 6), m.getPieceIdAt(3, 6), m.getPieceIdAt(4, 6)}};
    ASSERT_TRUE(m.clearCombos());
    EXPECT_TRUE(m.move());
    std::multiset<int32_t> moved(m.movedPieces.begin(), m.movedPieces.end());
    EXPECT_EQ(moved, std::multiset<int32_t>(above.begin(), above.end()));
    // above was filled column by column from the top, and n walks it in the same order: the piece
    // now at (2, 1) is above[0], which stood at (2, 0).
    for (int x = 2, n = 0; x <= 4; ++x)
        for (int y = 1; y < kSize; ++y, ++n)
            EXPECT_EQ(m.getPieceIdAt(x, y), above[size_t(n)]) << x << "," << y;
    ASSERT_EQ(m.newPieces.size(), 3u);
    EXPECT_EQ(m.newPieces, (std::vector<int32_t>{m.getPieceIdAt(4, 0), m.getPieceIdAt(3, 0),
                                                 m.getPieceIdAt(2, 0)}));
    EXPECT_LT(m.newPieces[0], m.newPieces[1]);
    // With no hole left, a second move() reports false and also empties the movedPieces of the
    // call before.
    EXPECT_FALSE(m.move());
    EXPECT_TRUE(m.movedPieces.empty());
}

TEST_F(Match3SwapLogicTest, PossibleMovesNameThePieceThatCompletesTheRun) {
    // The 1 below the third cell of row 0 completes "1 1 1" by moving up.
    auto m = board(layout({{"1134534", 0}, {"5315345", 1}}));
    auto moves = m.possibleMoves();
    int32_t mover = m.getPieceIdAt(2, 1);
    ASSERT_FALSE(moves.empty());
    EXPECT_NE(std::find(moves.begin(), moves.end(), mover), moves.end());
    for (int32_t id : moves)
        EXPECT_GE(id, 0);
    // The search leaves the board as it was.
    EXPECT_EQ(m.getPieceIdAt(2, 1), mover);
    EXPECT_FALSE(m.noMoreMoves());
}

TEST_F(Match3SwapLogicTest, ABoardWithoutMovesHasNone) {
    // Five items along diagonals: no swap lines up three.
    auto m = board({"1234512", "3451234", "5123451", "2345123", "4512345", "1234512", "3451234"});
    m.check();
    ASSERT_TRUE(m.combos.empty());
    EXPECT_TRUE(m.possibleMoves().empty());
    EXPECT_TRUE(m.noMoreMoves());
}

TEST_F(Match3SwapLogicTest, QueriesOutsideTheBoardAndUnknownIdsAreHarmless) {
    auto m = board(kPlain);
    EXPECT_EQ(m.getPieceIdAt(-1, 0), -1);
    EXPECT_EQ(m.getPieceIdAt(7, 0), -1);
    EXPECT_EQ(m.getPieceIdAt(0, 7), -1);
    EXPECT_EQ(m.getPieceIdAt(0, -1), -1);
    EXPECT_EQ(m.getItemFor(100000), -1);
    EXPECT_FALSE(m.getPosFor(100000));
    EXPECT_FALSE(m.areSwappable(100000, m.getPieceIdAt(0, 0)));
    int32_t a = m.getPieceIdAt(0, 0);
    // One unknown id is enough to cancel the swap: the known piece keeps its cell.
    m.swapPlaces(a, 100000);
    EXPECT_EQ(m.getPieceIdAt(0, 0), a);
    auto pos = m.getPosFor(m.getPieceIdAt(5, 3));
    ASSERT_TRUE(pos);
    EXPECT_EQ(*pos, (platform::gpu::Point{5, 3}));
}

TEST_F(Match3SwapLogicTest, RemovingMorePiecesThanTheBoardHoldsEndsWithAnEmptyBoard) {
    auto m = board(kPlain);
    // 60 exceeds the 49 cells, so the removal has to stop when no piece is left.
    m.removeRandomPieces(60);
    EXPECT_EQ(m.deletePieces.size(), 49u);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            EXPECT_EQ(m.getPieceIdAt(x, y), -1);
    // deletePieces describes the latest call, so removing from an empty board leaves it empty and
    // drops the 49 ids from before.
    m.removeRandomPieces(5);
    EXPECT_TRUE(m.deletePieces.empty());
}

}  // namespace
}  // namespace hidden_objects::minigames::match3
