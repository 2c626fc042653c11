/*
 * Runs the board: turns touches into swaps, and turns the results of the swap model into piece
 * movements, scores and sounds. Pieces raise busy and ready events that busyCounter_ adds up; when
 * it falls back to zero, onReady calls step, which performs one rule step for the current state_.
 * A swap leads to a combo check, then to removal or a swap back, then to falling and refilling,
 * and round again until no combo is left. update drives the pieces and the timed checks; while
 * paused it just runs down the sound delays.
 */
#include "game/hidden_objects/minigames/match3/Match3PlayField.h"

#include <algorithm>
#include <cmath>

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/minigames/match3/Match3CheckeredBackground.h"
#include "game/hidden_objects/minigames/match3/Match3CountDown.h"
#include "game/hidden_objects/minigames/match3/Match3Particles.h"
#include "game/hidden_objects/minigames/match3/Match3PlayFieldPiece.h"
#include "game/hidden_objects/minigames/match3/Match3Timer.h"
#include "game/hidden_objects/minigames/match3/Match3TimesUp.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::minigames::match3 {

using platform::runtime::Random;

namespace {
constexpr double kDesignPieceSize = 48;
constexpr double kStartHeight = -64;
constexpr double kDragDeadZone = 8;
constexpr double kHintAfter = 4;
constexpr double kHintWiggle = 1;
constexpr double kTimeUpRest = 1.5;
constexpr double kSoundCoolDown = 0.1;
constexpr double kTimerHeight = 24;
constexpr double kTicTacVolume = 10;

std::shared_ptr<platform::gpu::DisplayObject> strip(double width) {
    auto texture = Root::assets ? Root::assets->getTexture("header") : nullptr;
    if (!texture || texture->width() <= 0)
        return std::make_shared<platform::gpu::Quad>(width, width / 14, 0x1f6f78);
    auto image = std::make_shared<platform::gpu::Image>(texture);
    image->setWidth(width);
    image->setHeight(texture->height() * width / texture->width());
    return image;
}
}  // namespace

Match3PlayField::Match3PlayField(Match3FieldHost& game) : game_(game) {
    // The art decides the cell size, and spriteScale_ relates it to the 48-unit design: pieces 96
    // wide give a scale of 2.
    if (auto texture = Root::assets ? Root::assets->getTexture("piece1/diamond0001") : nullptr)
        pieceSize_ = texture->width();
    spriteScale_ = pieceSize_ / kDesignPieceSize;
    const double board = piecesHor * pieceSize_;
    addChild(std::make_shared<Match3CheckeredBackground>(board, piecesVer * pieceSize_, piecesHor,
                                                         piecesVer));
    // Added before piecesSprite_, so removed pieces fly behind those still in play, and left
    // without a mask so they may cross the board's edge. Match3PlayFieldPiece::remove finds this
    // layer by its name, so the two strings must match.
    flying_ = std::make_shared<platform::gpu::Sprite>();
    flying_->setName("_flyingPiecesSprite");
    addChild(flying_);
    piecesSprite_ = std::make_shared<platform::gpu::Sprite>();
    piecesSprite_->setName("_piecesSprite");
    // The mask hides new pieces while they wait above the top edge at negative y.
    piecesSprite_->setMask(std::make_shared<platform::gpu::Quad>(board, piecesVer * pieceSize_));
    addChild(piecesSprite_);
    // Must come before the timer is placed, because it works out timerY_.
    addHeaders();
    countdown_ = std::make_shared<Match3CountDown>([this] { onStartPlaying(); });
    countdown_->setScale(spriteScale_);
    countdown_->setX(board / 2);
    countdown_->setY(piecesVer * pieceSize_ / 2);
    addChild(countdown_);
    particles_ = std::make_shared<Match3Particles>();
    addChild(particles_);
    timer_ = std::make_shared<Match3Timer>(
        board, kTimerHeight, [this] { onTimesUp(); }, [this] { onHurryUp(); });
    timer_->setY(timerY_);
    using platform::runtime::Application;
    // The ticking stops while the application is inactive; playingTicTac tells the second listener
    // whether to take it up again.
    listeners_ += Application::instance().addEventListener(
        Application::DEACTIVATE, [](auto&) { SoundManager::getInstance().stopTicTac(); });
    listeners_ += Application::instance().addEventListener(Application::ACTIVATE, [this](auto&) {
        if (playingTicTac)
            SoundManager::getInstance().playTicTac(kTicTacVolume);
    });
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) { onAddedToStage(); });
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) { onRemovedFromStage(); });
}

Match3PlayField::~Match3PlayField() = default;

// Stacks the strips around the board with small overlaps so that no gap shows. With 48-unit pieces
// and plain strips 24 high, the middle one sits at 333, the timer at 333 + 24 - 1 = 356 and the
// bottom one at 356 + 24 - 1 = 379.
void Match3PlayField::addHeaders() {
    const double board = piecesHor * pieceSize_;
    auto top = strip(board);
    top->setY(3 - top->height());
    addChild(top);
    auto middle = strip(board);
    middle->setY(piecesVer * pieceSize_ - 3);
    addChild(middle);
    timerY_ = middle->y() + middle->height() - 1;
    auto bottom = strip(board);
    bottom->setY(timerY_ + kTimerHeight - 1);
    addChild(bottom);
}

void Match3PlayField::onAddedToStage() {
    // An existing model means the game has already been set up, so a second arrival on the stage
    // changes nothing.
    if (logic_)
        return;
    setPivotX(piecesHor * pieceSize_ / 2);
    const bool coins = game_.useCoins();
    logic_ = std::make_unique<Match3SwapLogic>(
        piecesHor, piecesVer,
        coins ? std::vector<int32_t>{0, 1, 2, 3, 4} : std::vector<int32_t>{1, 2, 3, 4, 5},
        coins ? std::vector<int32_t>{3, 8, 8, 8, 8} : std::vector<int32_t>{8, 8, 8, 8, 8});
    state_ = STATE_INIT;
    // The pieces are created now but stay above the board, since update skips them until
    // onStartPlaying clears paused.
    addPieces();
    stageListeners_ +=
        addEventListener(platform::gpu::TouchEvent::TOUCH, [this](auto& e) { onTouch(e); });
    game_.clockGroup().add(particles_);
    countdown_->startCountdown(game_.clockGroup());
    addChild(timer_);
}

void Match3PlayField::onRemovedFromStage() {
    SoundManager::getInstance().stopTicTac();
    // Besides touches this drops the pieces' ready events, so a field taken off the stage no
    // longer steps its rules, and the added-to-stage listener, so it does not start again.
    listeners_.removeAll();
    stageListeners_.removeAll();
}

platform::gpu::Point Match3PlayField::cellCentre(int x, int y) const {
    return {x * pieceSize_ + pieceSize_ / 2, y * pieceSize_ + pieceSize_ / 2};
}

// Makes a screen piece for each new model piece and lets it fall to its cell. Used for the first
// fill and for every refill.
void Match3PlayField::addPieces() {
    double startHeights[piecesHor];
    std::fill(std::begin(startHeights), std::end(startHeights), kStartHeight);
    double delay = 0;
    bool first = true;
    for (int32_t id : logic_->newPieces) {
        auto pos = logic_->getPosFor(id);
        if (!pos)
            continue;
        const int column = int(pos->x);
        const auto centre = cellCentre(column, int(pos->y));
        const double startY = startHeights[column];
        // The next new piece in this column starts 32 to 64 units higher, so pieces do not fall on
        // top of each other: a random value of 0.5 puts the second one at -64 - 48 = -112.
        startHeights[column] -= 64 - Random::next() * 32;
        auto piece = Match3PlayFieldPiece::create(centre.x, startY, centre.y,
                                                  logic_->getItemFor(id), id, *this);
        // Both listeners must be in place before start, which raises the busy event at once; a
        // missed one would leave busyCounter_ too low and let step run early.
        stageListeners_ += piece->addEventListener(Match3PlayFieldPiece::EVENT_BUSY,
                                                   [this](auto&) { ++busyCounter_; });
        stageListeners_ += piece->addEventListener(
            Match3PlayFieldPiece::EVENT_READY,
            [this](auto& e) { onReady(e.data().isText() ? e.data().toString() : std::string()); });
        piecesSprite_->addChild(piece);
        pieces_.push_back(piece);
        // The delays add up, each piece waiting up to 0.02 s longer than the one before, so the
        // board fills in a ripple.
        if (!first)
            delay += Random::next() * 0.02;
        first = false;
        piece->start(delay);
    }
    std::erase_if(pieces_, [](const auto& p) { return p->isDisposed(); });
}

Match3PlayFieldPiece* Match3PlayField::pieceById(int32_t id) const {
    // An id of -1 stands for no piece. The search covers piecesSprite_ alone, so a piece that
    // remove has moved to another layer is not found even though it is still on screen.
    if (id < 0)
        return nullptr;
    return dynamic_cast<Match3PlayFieldPiece*>(piecesSprite_->getChildByName(std::to_string(id)));
}

Match3PlayFieldPiece* Match3PlayField::getPieceUnder(double x, double y) const {
    // Negative positions are refused before the cast, which rounds towards zero and would put x =
    // -5 in column 0.
    if (x < 0 || y < 0 || !logic_)
        return nullptr;
    const int column = int(x / pieceSize_);
    const int row = int(y / pieceSize_);
    if (column >= piecesHor || row >= piecesVer)
        return nullptr;
    return pieceById(logic_->getPieceIdAt(column, row));
}

void Match3PlayField::onTouch(platform::events::Event& e) {
    const auto& event = static_cast<platform::gpu::TouchEvent&>(e);
    for (const auto& touch : event.touches()) {
        // Once a touch has begun on the field, other fingers are ignored until that one ends.
        if (touchId_ && touch.id != *touchId_)
            continue;
        const auto p = touch.getLocation(*this);
        const double x = std::trunc(p.x);
        const double y = std::trunc(p.y);
        switch (touch.phase) {
            case platform::gpu::TouchPhase::Began:
                if (!touch.isTouching(*this))
                    break;
                touchId_ = touch.id;
                mouseTouchDown(x, y);
                break;
            case platform::gpu::TouchPhase::Moved:
                mouseTouchMove(x, y);
                break;
            case platform::gpu::TouchPhase::Ended:
                touchId_.reset();
                mouseTouchUp();
                break;
            default:
                break;
        }
    }
}

void Match3PlayField::select(Match3PlayFieldPiece* piece) {
    selectedMouseDownPiece = piece->id;
    piece->markAsSelected();
}

void Match3PlayField::unselect() {
    if (auto* marked = pieceById(selectedMouseDownPiece))
        marked->unmarkAsSelected();
    selectedMouseDownPiece = -1;
}

void Match3PlayField::centre(Match3PlayFieldPiece* piece) {
    if (!piece || !logic_)
        return;
    if (auto pos = logic_->getPosFor(piece->id)) {
        const auto c = cellCentre(int(pos->x), int(pos->y));
        piece->setX(c.x);
        piece->setY(c.y);
    }
}

// Takes the ids before unselect clears the mark. Clearing _isTouching at the end keeps the rest of
// the same drag from starting another swap.
void Match3PlayField::startSwap(Match3PlayFieldPiece* marked, Match3PlayFieldPiece* touched) {
    selectedPiece1 = marked->id;
    selectedPiece2 = touched->id;
    unselect();
    swap();
    _isTouching = false;
}

// Handles both ways to play: a press marks a piece for dragging, and a press on a swappable
// neighbour of a marked piece swaps the two. Pressing the marked piece again clears the mark, and
// pressing one out of reach moves it there. Nothing is accepted until an earlier swap has been
// settled.
void Match3PlayField::mouseTouchDown(double x, double y) {
    if (paused || _timesUp || _isSwapMade || _isTouching)
        return;
    _isTouching = true;
    dragStart_ = {x, y};
    auto* piece = getPieceUnder(x, y);
    if (!piece || piece->isBusy)
        return;
    // The marked piece may have been removed since; its id then finds nothing and counts as no
    // mark.
    auto* marked = pieceById(selectedMouseDownPiece);
    if (!marked) {
        select(piece);
        return;
    }
    if (marked->isBusy || marked == piece) {
        unselect();
        return;
    }
    if (logic_->areSwappable(marked->id, piece->id)) {
        startSwap(marked, piece);
        return;
    }
    unselect();
    select(piece);
}

void Match3PlayField::mouseTouchMove(double x, double y) {
    if (paused || _timesUp || !_isTouching || _isSwapMade)
        return;
    auto* marked = pieceById(selectedMouseDownPiece);
    if (!marked)
        return;
    const double dx = x - dragStart_.x;
    const double dy = y - dragStart_.y;
    const double d = std::hypot(dx, dy);
    if (d > kDragDeadZone) {
        // The marked piece follows the pointer for less than half a cell, and just while the
        // pointer is at least half a cell inside the board. With 48-unit pieces that means
        // distances between 8 and 24 and positions from 24 to 312.
        const double low = 0.5 * pieceSize_;
        const double high = (piecesHor - 0.5) * pieceSize_;
        if (d < pieceSize_ / 2 && x >= low && x <= high && y >= low && y <= high &&
            !marked->isBusy) {
            if (auto pos = logic_->getPosFor(marked->id)) {
                const auto c = cellCentre(int(pos->x), int(pos->y));
                // Movement is held to the stronger axis, as swaps run along a row or column: a
                // drag of (12, 5) shifts the piece 12 to the right and leaves it on its row.
                marked->setX(std::abs(dx) > std::abs(dy) ? c.x + dx : c.x);
                marked->setY(std::abs(dx) > std::abs(dy) ? c.y : c.y + dy);
            }
        }
    } else if (!marked->isBusy) {
        // Back inside the dead zone, the piece returns to its cell, so a slight tremble does not
        // leave it off centre.
        centre(marked);
    }
    // The swap starts as soon as the pointer enters another piece's cell, without waiting for the
    // release.
    auto* piece = getPieceUnder(x, y);
    if (!piece || piece == marked || piece->isBusy)
        return;
    if (marked->isBusy) {
        unselect();
        return;
    }
    if (logic_->areSwappable(marked->id, piece->id))
        startSwap(marked, piece);
}

// The mark stays after the release, which is what lets a second press on a neighbour complete a
// swap.
void Match3PlayField::mouseTouchUp() {
    if (auto* marked = pieceById(selectedMouseDownPiece); marked && !marked->isBusy)
        centre(marked);
    _isTouching = false;
}

void Match3PlayField::swap() {
    auto* p1 = pieceById(selectedPiece1);
    auto* p2 = pieceById(selectedPiece2);
    if (!p1 || !p2)
        return;
    _isSwapMade = true;
    // The model changes first and the pieces then travel; whether the swap holds is decided in
    // step once both have arrived.
    logic_->swapPlaces(p1->id, p2->id);
    const double x2 = p2->x();
    const double y2 = p2->y();
    // Uses the target of the first piece, not its position, because a drag may have pulled it away
    // from its cell centre.
    p2->swapTo(p1->targetX, p1->targetY, false);
    p1->swapTo(x2, y2, true);
    state_ = STATE_CHECKCOMBOS;
}

// Undoes a swap that brought no combo for its pieces. The flag is cleared first so that the return
// trip is not itself undone; afterwards STATE_MOVEPIECES lets the model drop pieces if there are
// gaps, or else go to STATE_READY.
void Match3PlayField::swapBack() {
    auto* p1 = pieceById(selectedPiece1);
    auto* p2 = pieceById(selectedPiece2);
    _isSwapMade = false;
    state_ = STATE_MOVEPIECES;
    if (!p1 || !p2)
        return;
    logic_->swapPlaces(p1->id, p2->id);
    const double x1 = p1->x();
    const double y1 = p1->y();
    p1->swapTo(p2->x(), p2->y(), false);
    p2->swapTo(x1, y1, true);
}

void Match3PlayField::onReady(const std::string& sound) {
    // Many pieces can land almost together, so the landing sound plays at most once in 0.1 s.
    if (!sound.empty() && _lastFallingSoundTtl <= 0) {
        SoundManager::getInstance().playSFX(sound);
        _lastFallingSoundTtl = kSoundCoolDown;
    }
    --busyCounter_;
    // The rules wait for the last busy piece; stepping earlier would check a board whose pieces
    // are still moving.
    if (busyCounter_ > 0)
        return;
    busyCounter_ = 0;
    step();
}

void Match3PlayField::step() {
    if (!logic_)
        return;
    switch (state_) {
        case STATE_CHECKCOMBOS:
            // A combo anywhere goes to removeCombos, which decides for itself whether the swap
            // stands. Without one, a pending swap is undone; otherwise the chain has ended.
            logic_->check();
            if (!logic_->combos.empty())
                removeCombos();
            else if (_isSwapMade)
                swapBack();
            else
                state_ = STATE_READY;
            break;
        case STATE_MOVEPIECES:
            // The model settles all its columns in one call, and the pieces then catch up on
            // screen. Fallen and new pieces are both marked busy, so the combo check waits until
            // they have landed.
            if (logic_->move()) {
                for (int32_t id : logic_->movedPieces) {
                    auto* piece = pieceById(id);
                    auto pos = logic_->getPosFor(id);
                    if (piece && pos)
                        piece->fallTo(cellCentre(int(pos->x), int(pos->y)).y);
                }
                addPieces();
                state_ = STATE_CHECKCOMBOS;
            } else {
                state_ = STATE_READY;
            }
            break;
        default:
            break;
    }
}

// Scores and removes the combos found, then prepares the fall. Each piece is busy until its own
// flight starts, so the pieces above begin to drop after the last delay and not after the last
// flight.
void Match3PlayField::removeCombos() {
    const auto combos = logic_->combos;
    const auto n = int32_t(combos.size());
    int32_t m = 1;
    bool coinSoundScheduled = false;
    auto& clock = game_.clockGroup();
    std::weak_ptr<DisplayObject> self = weak_from_this();
    for (int32_t k = 0; k < n; ++k) {
        const auto& combo = combos[size_t(k)];
        // Every combo is worth more when several go at once: combos of 3 and 4 pieces together
        // give 5 * 3 * 2 + 5 * 4 * 2 = 70 points.
        if (!game_.useCoins())
            game_.addPoints(5 * int32_t(combo.size()) * n);
        _timeSinceLastCombo = 0;
        // Combos start 0.1 s apart and so do the pieces within one: the second combo's pieces go
        // at 0.11, 0.21 and 0.31 s.
        double delay = 0.01 + 0.1 * k;
        bool firstOfCombo = true;
        for (int32_t id : combo) {
            // A piece shared by two combos has left its layer after the first, so the second
            // passes over it.
            auto* piece = pieceById(id);
            if (!piece)
                continue;
            // One swapped piece taking part in a combo is enough for the swap to stand.
            if (id == selectedPiece1 || id == selectedPiece2)
                _isSwapMade = false;
            // The first piece found in each combo carries its running number, the others 0; the
            // piece shows a caption from 2 upwards.
            piece->remove(delay, false, firstOfCombo ? m++ : 0);
            firstOfCombo = false;
            if (piece->_item == Match3PlayFieldPiece::COIN) {
                if (!coinSoundScheduled)
                    clock.delayedCall(
                        [] { SoundManager::getInstance().playSFX("match3_win", 0.5); }, delay,
                        self);
                coinSoundScheduled = true;
            } else {
                clock.delayedCall(
                    [this] {
                        if (_lastRemovingSoundTtl > 0)
                            return;
                        SoundManager::getInstance().playSFX("match3_shatter", Random::next() * 0.8);
                        _lastRemovingSoundTtl = kSoundCoolDown;
                    },
                    delay, self);
            }
            delay += 0.1;
        }
    }
    // The combos lay elsewhere, so the swap still goes back. Neither swapped piece was removed, so
    // both can be found.
    if (_isSwapMade)
        swapBack();
    logic_->clearCombos();
    logic_->combos.clear();
    state_ = STATE_MOVEPIECES;
}

void Match3PlayField::update(double dt) {
    if (_lastFallingSoundTtl > 0)
        _lastFallingSoundTtl -= dt;
    if (_lastRemovingSoundTtl > 0)
        _lastRemovingSoundTtl -= dt;
    if (paused || !logic_)
        return;
    testGameEnd(dt);
    showHint(dt);
    checkMissedCombos(dt);
    // Walks a copy, because a landing piece can run step through onReady, and addPieces then
    // appends to pieces_, which would break the loop.
    for (const auto& piece : std::vector(pieces_))
        if (!piece->isDisposed())
            piece->update(dt);
    std::erase_if(pieces_, [](const auto& p) { return p->isDisposed(); });
}

void Match3PlayField::testGameEnd(double dt) {
    if (!_timesUp || state_ == STATE_TIMEUP)
        return;
    // Time counts while the board is at rest and starts over when pieces move, so a chain still
    // running at time-up can finish. STATE_TIMEUP has no rule step; the end of the game is
    // reported by the caption made in onTimesUp.
    if (state_ == STATE_INIT || state_ == STATE_READY)
        _timesUpWaitForPieces += dt;
    else
        _timesUpWaitForPieces = 0;
    if (_timesUpWaitForPieces > kTimeUpRest) {
        _timesUpWaitForPieces = -1;
        state_ = STATE_TIMEUP;
    }
}

// Hints run in every state, after time-up too.
void Match3PlayField::showHint(double dt) {
    _timeSinceLastCombo += dt;
    if (_timeSinceLastCombo <= kHintAfter)
        return;
    _timeSinceLastCombo = 0;
    const auto moves = logic_->possibleMoves();
    // The same piece is hinted again as long as it still has a move; a new one is drawn at random
    // when it has none.
    if (std::find(moves.begin(), moves.end(), _lastHintPiece) != moves.end()) {
        if (auto* piece = pieceById(_lastHintPiece))
            piece->startWiggle(kHintWiggle);
        return;
    }
    if (moves.empty())
        return;
    const int32_t id = moves[size_t(Random::nextInt(int32_t(moves.size())))];
    if (auto* piece = pieceById(id)) {
        piece->startWiggle(kHintWiggle);
        _lastHintPiece = id;
    }
}

// Looks over a resting board about once a second. It calls removeCombos directly, as no ready
// event is due there to run step; the removed pieces then raise the events that carry the chain
// on. STATE_INIT is not searched, so the first fill stays as it is until a swap.
void Match3PlayField::checkMissedCombos(double dt) {
    missedComboCountdown_ -= dt;
    if (missedComboCountdown_ > 0)
        return;
    missedComboCountdown_ = 1;
    if (state_ != STATE_READY)
        return;
    logic_->combos.clear();
    logic_->check();
    if (!logic_->combos.empty())
        removeCombos();
}

void Match3PlayField::onStartPlaying() {
    countdown_.reset();
    paused = false;
    timer_->startCountdown(game_.clockGroup());
}

void Match3PlayField::onHurryUp() {
    SoundManager::getInstance().playTicTac(kTicTacVolume);
    playingTicTac = true;
}

void Match3PlayField::onTimesUp() {
    SoundManager::getInstance().stopTicTac();
    playingTicTac = false;
    // From here touches are refused, but pieces already moving still settle.
    _timesUp = true;
    unselect();
    std::weak_ptr<DisplayObject> self = weak_from_this();
    // The field holds the caption as a child, so the callback keeps just a weak reference back,
    // and it reports the end only if the field still exists and has not been disposed.
    auto caption = std::make_shared<Match3TimesUp>(game_.clockGroup(), [this, self] {
        if (!self.expired() && !disposed_)
            game_.gameover();
    });
    caption->setScale(spriteScale_);
    caption->setX(piecesHor * pieceSize_ / 2);
    caption->setY(piecesVer * pieceSize_ / 2);
    addChild(caption);
    SoundManager::getInstance().playSFX("match3_timeup");
}

void Match3PlayField::dispose() {
    // Set first so that a caption finishing later does not report the end of the game.
    disposed_ = true;
    listeners_.removeAll();
    stageListeners_.removeAll();
    if (logic_)
        logic_->dispose();
    pieces_.clear();
    Sprite::dispose();
}

}  // namespace hidden_objects::minigames::match3
