/*
 * Runs a match-3 board in steps driven by the caller: swap two pieces, search for runs, empty the
 * cells of those runs, then drop and refill. A refill can form new runs, so search, clear and move
 * repeat until a search finds none. Results come back in public lists that later steps replace, so
 * read them in between. The search for moves tries each swap on the real board and overwrites the
 * combo list as well, so a fresh check must come right before a clear. Ids travel with their
 * pieces, which keeps them valid after a piece changes cell.
 */
#include "game/hidden_objects/minigames/match3/Match3SwapLogic.h"

#include <algorithm>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::minigames::match3 {

namespace {
// Pieces shaken loose when a start board offers no move.
constexpr int32_t kShakeUpCount = 10;
// A start board settles in a handful of passes; items that can never settle (a single kind)
// must not hang the game.
constexpr int32_t kMaxStartPasses = 1000;
}  // namespace

using platform::runtime::Random;

Match3SwapLogic::Match3SwapLogic(int32_t width, int32_t height, const std::vector<int32_t>& items,
                                 const std::vector<int32_t>& weights)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    // Each item is entered as often as its weight, so a uniform draw becomes a weighted one: items
    // {1, 2} with weights {3, 1} give {1, 1, 1, 2}. Surplus entries of the longer list are
    // ignored, and a negative weight counts as 0.
    for (size_t i = 0; i < items.size() && i < weights.size(); ++i)
        weighted_.insert(weighted_.end(), size_t(std::max(0, weights[i])), items[i]);
    // The fill reads entry size() - 1 at the latest, so the list must hold at least one item.
    if (weighted_.empty())
        weighted_.push_back(0);
    board_.resize(size_t(width_) * size_t(height_));
    init();
}

// Ends normally only after a pass that filled, cleared and moved nothing and still found a move.
// The move test in earlier passes may run on a board with fresh runs, but its answer does not
// matter there, because the fill has already forced another pass.
void Match3SwapLogic::init() {
    bool changed = true;
    for (int32_t pass = 0; changed; ++pass) {
        if (pass == kMaxStartPasses) {
            platform::runtime::Log::debug(
                "Match3SwapLogic: [WARNING] the start board never settled");
            break;
        }
        changed = false;
        newPieces.clear();
        combos.clear();
        changed |= fillEmptySpaces();
        lookForCombos();
        changed |= clearCombos();
        changed |= movePieces();
        changed |= fillEmptySpaces();
        if (noMoreMoves()) {
            removeRandomPieces(kShakeUpCount);
            changed = true;
        }
    }
    // Pieces created in one pass may be gone in the next, so the list is rebuilt from what is on
    // the board, highest cell index first.
    newPieces = allIds();
}

std::vector<int32_t> Match3SwapLogic::allIds() const {
    std::vector<int32_t> ids;
    for (auto i = board_.size(); i-- > 0;)
        if (board_[i])
            ids.push_back(board_[i]->id);
    return ids;
}

bool Match3SwapLogic::fillEmptySpaces() {
    bool filled = false;
    for (auto i = int32_t(board_.size()); i-- > 0;) {
        if (board_[size_t(i)])
            continue;
        // With four entries a draw of 0.6 gives index 2; the cap below keeps even a draw of 1
        // inside the list.
        auto pick = size_t(Random::next() * double(weighted_.size()));
        int32_t item = weighted_[std::min(pick, weighted_.size() - 1)];
        board_[size_t(i)] = Piece{item, nextId_++, i};
        newPieces.push_back(board_[size_t(i)]->id);
        filled = true;
    }
    return filled;
}

bool Match3SwapLogic::movePieces() {
    bool moved = false;
    for (int32_t x = 0; x < width_; ++x)
        moved |= moveRowPieces(x);
    return moved;
}

// Settles column x. Sweeping from the bottom up lets a whole stack drop one cell per sweep, since
// each piece frees the cell for the one above. From top to bottom, A B _ _ becomes _ A B _, then _
// _ A B, and a third sweep finds nothing to do.
bool Match3SwapLogic::moveRowPieces(int32_t x) {
    bool movedAny = false;
    bool movedInPass = true;
    while (movedInPass) {
        movedInPass = false;
        for (int32_t y = height_ - 2; y >= 0; --y) {
            auto from = size_t(x + y * width_);
            auto to = size_t(x + (y + 1) * width_);
            if (!board_[from] || board_[to])
                continue;
            board_[to] = board_[from];
            board_[from].reset();
            board_[to]->playFieldIndex = int32_t(to);
            // A piece that drops several cells is still listed once.
            if (std::find(movedPieces.begin(), movedPieces.end(), board_[to]->id) ==
                movedPieces.end())
                movedPieces.push_back(board_[to]->id);
            movedInPass = movedAny = true;
        }
    }
    return movedAny;
}

bool Match3SwapLogic::move() {
    newPieces.clear();
    movedPieces.clear();
    bool moved = movePieces();
    // The refill is called on its own line because writing it after || would skip it whenever a
    // piece had fallen.
    bool filled = fillEmptySpaces();
    return moved || filled;
}

void Match3SwapLogic::check() {
    lookForCombos();
}

void Match3SwapLogic::lookForCombos() {
    combos.clear();
    for (int32_t y = 0; y < height_; ++y)
        scanLine(y * width_, 1, width_);
    for (int32_t x = 0; x < width_; ++x)
        scanLine(x, width_, height_);
}

// Collects the ids of equal neighbours along one row (step 1) or column (step width_). Items 2 2 2
// 5 store the first three ids when the 5 is reached. minComboLength must be at least 1, or empty
// runs would be stored and recordMove would read the front of one.
void Match3SwapLogic::scanLine(int32_t start, int32_t step, int32_t count) {
    std::vector<int32_t> run;
    int32_t lastItem = -1;
    auto close = [&] {
        if (int32_t(run.size()) >= minComboLength)
            combos.push_back(run);
        run.clear();
    };
    for (int32_t n = 0; n < count; ++n) {
        const auto& cell = board_[size_t(start + n * step)];
        if (!cell || cell->item != lastItem)
            close();
        lastItem = cell ? cell->item : -1;
        if (cell)
            run.push_back(cell->id);
    }
    // A run that reaches the edge has no differing cell after it to close it.
    close();
}

bool Match3SwapLogic::clearCombos() {
    bool cleared = false;
    for (const auto& combo : combos) {
        for (int32_t id : combo) {
            int32_t i = indexOf(id);
            // A piece where a row run and a column run cross is listed twice and is already gone
            // the second time.
            if (i < 0)
                continue;
            board_[size_t(i)].reset();
            cleared = true;
        }
    }
    combos.clear();
    return cleared;
}

int32_t Match3SwapLogic::indexOf(int32_t id) const {
    for (size_t i = 0; i < board_.size(); ++i)
        if (board_[i] && board_[i]->id == id)
            return int32_t(i);
    return -1;
}

void Match3SwapLogic::exchange(int32_t a, int32_t b) {
    std::swap(board_[size_t(a)], board_[size_t(b)]);
    if (board_[size_t(a)])
        board_[size_t(a)]->playFieldIndex = a;
    if (board_[size_t(b)])
        board_[size_t(b)]->playFieldIndex = b;
}

void Match3SwapLogic::swapPlaces(int32_t id1, int32_t id2) {
    int32_t a = indexOf(id1);
    int32_t b = indexOf(id2);
    if (a < 0 || b < 0)
        return;
    exchange(a, b);
}

bool Match3SwapLogic::areSwappable(int32_t id1, int32_t id2) const {
    int32_t i1 = indexOf(id1);
    int32_t i2 = indexOf(id2);
    if (i1 < 0 || i2 < 0)
        return false;
    // Neighbouring indices can lie on different rows: at width 8, cells 7 and 8 are one apart but
    // do not touch, so the right-hand cell of the pair must not be in column 0.
    if (i2 == i1 - 1 && i1 % width_ != 0)
        return true;
    if (i2 == i1 + 1 && i2 % width_ != 0)
        return true;
    return i2 == i1 - width_ || i2 == i1 + width_;
}

// Swaps, searches and swaps back, so the board is unchanged on return while combos keeps the
// trial's result. Only items are compared, not whether the swapped piece is in the run, so the
// answer is reliable only on a board that had no runs before.
bool Match3SwapLogic::recordMove(int32_t a, int32_t b, std::vector<int32_t>& found) {
    exchange(a, b);
    lookForCombos();
    exchange(a, b);
    for (const auto& combo : combos) {
        int32_t item = getItemFor(combo.front());
        for (int32_t cell : {a, b}) {
            const auto& piece = board_[size_t(cell)];
            if (piece && piece->item == item) {
                found.push_back(piece->id);
                return true;
            }
        }
    }
    return false;
}

void Match3SwapLogic::testForHorizontalCombos(std::vector<int32_t>& found, bool returnOnlyFirst) {
    for (int32_t i = 0; i < int32_t(board_.size()); ++i) {
        if (i % width_ == width_ - 1)
            continue;
        if (recordMove(i, i + 1, found) && returnOnlyFirst)
            return;
    }
}

void Match3SwapLogic::testForVerticalCombos(std::vector<int32_t>& found, bool returnOnlyFirst) {
    for (int32_t x = 0; x < width_; ++x) {
        for (int32_t y = 0; y < height_ - 1; ++y) {
            int32_t i = x + y * width_;
            if (!recordMove(i, i + width_, found))
                continue;
            if (returnOnlyFirst)
                return;
            // A column is left at its first hit, so a full search reports at most one vertical
            // move per column, while it tries every horizontal pair.
            break;
        }
    }
}

// The same id can appear more than once, as a piece may complete runs in several directions.
std::vector<int32_t> Match3SwapLogic::possibleMoves(bool returnOnlyFirst) {
    std::vector<int32_t> found;
    testForHorizontalCombos(found, returnOnlyFirst);
    if (returnOnlyFirst && !found.empty())
        return found;
    testForVerticalCombos(found, returnOnlyFirst);
    return found;
}

bool Match3SwapLogic::noMoreMoves() {
    return possibleMoves(true).empty();
}

std::optional<platform::gpu::Point> Match3SwapLogic::getPosFor(int32_t id) const {
    int32_t i = indexOf(id);
    if (i < 0)
        return std::nullopt;
    int32_t y = i / width_;
    return platform::gpu::Point{double(i - y * width_), double(y)};
}

int32_t Match3SwapLogic::getItemFor(int32_t id) const {
    int32_t i = indexOf(id);
    return i < 0 ? -1 : board_[size_t(i)]->item;
}

int32_t Match3SwapLogic::getPieceIdAt(int32_t x, int32_t y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        return -1;
    const auto& cell = board_[size_t(x + y * width_)];
    return cell ? cell->id : -1;
}

// Draws among the occupied cells, which is the same as redrawing until a cell holds a piece
// but always ends, also on a board with fewer pieces than asked.
void Match3SwapLogic::removeRandomPieces(int32_t count) {
    deletePieces.clear();
    for (int32_t n = 0; n < count; ++n) {
        // Rebuilt for each draw, so a cell emptied by an earlier draw cannot be picked again.
        std::vector<size_t> occupied;
        for (size_t i = 0; i < board_.size(); ++i)
            if (board_[i])
                occupied.push_back(i);
        if (occupied.empty())
            return;
        size_t i = occupied[std::min(size_t(Random::next() * double(occupied.size())),
                                     occupied.size() - 1)];
        deletePieces.push_back(board_[i]->id);
        board_[i].reset();
    }
}

void Match3SwapLogic::dispose() {
    // The cells are emptied but the board keeps its size, so lookups still work and report no
    // piece.
    std::fill(board_.begin(), board_.end(), std::nullopt);
    newPieces.clear();
    movedPieces.clear();
    combos.clear();
    deletePieces.clear();
}

}  // namespace hidden_objects::minigames::match3
