#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gpu/geom/Point.h"

namespace hidden_objects::minigames::match3 {

/// The rules of the match-3 board with no display and no timing: weighted fill, a start board
/// with no run and at least one move, combo search and clearing, gravity, swaps and the search
/// for moves. Cell index is x + y × width; gravity pulls toward higher y. Queries hand out only
/// piece ids, items and positions.
class Match3SwapLogic {
public:
    Match3SwapLogic(int32_t width, int32_t height, const std::vector<int32_t>& items,
                    const std::vector<int32_t>& weights);

    /// Gravity, then a refill; true when any piece fell or any cell was filled.
    bool move();
    /// The combo search; its result replaces `combos`.
    void check();
    /// Empties every cell listed in `combos`; true when any cell was emptied.
    bool clearCombos();
    void swapPlaces(int32_t id1, int32_t id2);
    bool areSwappable(int32_t id1, int32_t id2) const;
    /// Ids of pieces that one swap would bring into a combo.
    std::vector<int32_t> possibleMoves(bool returnOnlyFirst = false);
    bool noMoreMoves();
    std::optional<platform::gpu::Point> getPosFor(int32_t id) const;
    int32_t getItemFor(int32_t id) const;
    /// −1 for an empty cell or one outside the board.
    int32_t getPieceIdAt(int32_t x, int32_t y) const;
    /// Empties up to count random occupied cells (fewer when the board holds fewer pieces).
    void removeRandomPieces(int32_t count);
    void dispose();

    int32_t minComboLength = 3;
    std::vector<int32_t> newPieces;
    std::vector<int32_t> movedPieces;
    std::vector<std::vector<int32_t>> combos;
    std::vector<int32_t> deletePieces;

private:
    struct Piece {
        int32_t item = 0;
        int32_t id = 0;
        int32_t playFieldIndex = 0;
    };

    void init();
    bool fillEmptySpaces();
    bool movePieces();
    bool moveRowPieces(int32_t x);
    void lookForCombos();
    void scanLine(int32_t start, int32_t step, int32_t count);
    void testForHorizontalCombos(std::vector<int32_t>& found, bool returnOnlyFirst);
    void testForVerticalCombos(std::vector<int32_t>& found, bool returnOnlyFirst);
    bool recordMove(int32_t a, int32_t b, std::vector<int32_t>& found);
    void exchange(int32_t a, int32_t b);
    int32_t indexOf(int32_t id) const;
    std::vector<int32_t> allIds() const;

    int32_t width_;
    int32_t height_;
    std::vector<int32_t> weighted_;
    std::vector<std::optional<Piece>> board_;
    int32_t nextId_ = 0;
};

}  // namespace hidden_objects::minigames::match3
