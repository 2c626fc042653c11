/*
 * Moves, animates and removes a single piece of the board. start, fallTo and swapTo choose a
 * motion that update carries out frame by frame, while remove hands the piece to a tween on the
 * game clock that flies it out and destroys it. The piece is busy from the start of a motion until
 * it arrives, or in a removal until the flight begins, and the play field counts the paired busy
 * and ready events to know when the board rests.
 */
#include "game/hidden_objects/minigames/match3/Match3PlayFieldPiece.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/minigames/match3/Match3Particles.h"
#include "platform/gpu/anim/Tween.h"
#include "platform/gpu/text/TextField.h"
#include "platform/media/PixelBuffer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::minigames::match3 {

using platform::runtime::Random;

namespace {
constexpr double kFps = 24;
constexpr int kRestFrame = 9;
constexpr int kSelectedFrame = 10;
constexpr double kWiggleLow = 7;
constexpr double kWiggleHigh = 13;
constexpr double kFallAcceleration = 2000;
constexpr double kMaxFall = 1000;
constexpr double kMaxSwap = 200;
constexpr double kSparkleRadius = 20;

double between(double low, double high) {
    return low + Random::next() * (high - low);
}

std::vector<std::shared_ptr<platform::gpu::Texture>> frames(int32_t item) {
    std::vector<std::shared_ptr<platform::gpu::Texture>> out;
    if (Root::assets)
        out = Root::assets->getTextures("piece" + std::to_string(item) + "/diamond");
    // A grey square replaces missing art, so the list is never empty and a last frame index of
    // numFrames() - 1 stays valid.
    if (out.empty()) {
        platform::runtime::Log::debug("Match3PlayFieldPiece: [WARNING] no frames for item " +
                                      std::to_string(item));
        out.push_back(platform::gpu::Texture::fromPixelBuffer(
            platform::media::PixelBuffer(48, 48, 0xFF808080)));
    }
    return out;
}
}  // namespace

Match3PlayFieldPiece::Match3PlayFieldPiece(double x, double startY, double endY, int32_t item,
                                           int32_t pieceId, Match3PieceContext& game)
    : id(pieceId), _item(item), targetX(x), targetY(endY), game_(game) {
    // The play field looks pieces up by this name, so it must remain the plain id.
    setName(std::to_string(id));
    setX(x);
    setY(startY);
    // Touches go to the play field, which works out the piece from the cell.
    setTouchable(false);
    setScale(0.9);
    maxFallSpeed_ = kMaxFall * game.spriteScale();
    maxSwapSpeed_ = kMaxSwap * game.spriteScale();
    clip_ = std::make_shared<platform::gpu::FrameClip>(frames(item), kFps);
    // With the pivot in the middle, the piece's position is its cell centre.
    clip_->setPivotX(clip_->width() / 2);
    clip_->setPivotY(clip_->height() / 2);
    clip_->setCurrentFrame(std::min(kRestFrame, clip_->numFrames() - 1));
    clip_->pause();
    addChild(clip_);
    game.clock().add(clip_);
}

std::shared_ptr<Match3PlayFieldPiece> Match3PlayFieldPiece::create(double x, double startY,
                                                                   double endY, int32_t item,
                                                                   int32_t id,
                                                                   Match3PieceContext& game) {
    auto piece = std::make_shared<Match3PlayFieldPiece>(x, startY, endY, item, id, game);
    // Done here and not in the constructor, because shared_from_this works only once a shared_ptr
    // owns the piece.
    piece->scheduleSparkle();
    return piece;
}

Match3PlayFieldPiece::~Match3PlayFieldPiece() = default;

void Match3PlayFieldPiece::setBusy() {
    // Repeated calls raise no second event, so each busy event is matched by one ready event and
    // the field's count stays right.
    if (isBusy)
        return;
    isBusy = true;
    dispatchEventWith(EVENT_BUSY);
}

void Match3PlayFieldPiece::setReady(const std::string& sound) {
    if (!isBusy)
        return;
    // Cleared before the event goes out: the field may answer by sending this same piece off
    // again, and setBusy would ignore that if the flag were still set.
    isBusy = false;
    dispatchEventWith(EVENT_READY, false, sound);
}

void Match3PlayFieldPiece::start(double delay) {
    if (y() == targetY)
        return;
    setBusy();
    wait_ = delay;
    motion_ = Motion::Waiting;
}

void Match3PlayFieldPiece::fallTo(double y) {
    targetY = y;
    setBusy();
    motion_ = Motion::Falling;
}

void Match3PlayFieldPiece::swapTo(double x, double y, bool upperPiece) {
    setBusy();
    if (upperPiece)
        raise();
    // The direction comes from where the piece is now, columns before rows, and tells
    // mainLoop_swapping which axis to move and which side of the target counts as past it. A piece
    // already in place gets 'd', overshoots at once and snaps back.
    if (x > this->x())
        direction_ = 'r';
    else if (x < this->x())
        direction_ = 'l';
    else if (y < this->y())
        direction_ = 'u';
    else
        direction_ = 'd';
    targetX = x;
    targetY = y;
    speed_ = maxSwapSpeed_;
    motion_ = Motion::Swapping;
}

void Match3PlayFieldPiece::raise() {
    // The last child is drawn on top, so this piece passes over its neighbours.
    if (auto* layer = parent())
        layer->setChildIndex(this, layer->numChildren() - 1);
}

void Match3PlayFieldPiece::startWiggle(double seconds) {
    wiggleLeft_ = seconds;
    wiggling_ = true;
}

void Match3PlayFieldPiece::stopWiggle() {
    wiggling_ = false;
    clip_->setCurrentFrame(std::min(kSelectedFrame, clip_->numFrames() - 1));
}

void Match3PlayFieldPiece::markAsSelected() {
    if (!parent())
        return;
    // A running wiggle would keep setting frames in update and fight with the playing clip.
    stopWiggle();
    raise();
    clip_->setLoop(true);
    clip_->play();
}

void Match3PlayFieldPiece::unmarkAsSelected() {
    stopWiggle();
    clip_->pause();
    clip_->setCurrentFrame(std::min(kSelectedFrame, clip_->numFrames() - 1));
}

void Match3PlayFieldPiece::update(double dt) {
    if (wiggling_) {
        wiggleLeft_ -= dt;
        // The frame position swings between 7 and 13 and turns round at each end, which rocks the
        // piece about its middle frame.
        framePos_ += frameSpeed_ * dt;
        if (framePos_ > kWiggleHigh) {
            framePos_ = kWiggleHigh;
            frameSpeed_ = -frameSpeed_;
        } else if (framePos_ < kWiggleLow) {
            framePos_ = kWiggleLow;
            frameSpeed_ = -frameSpeed_;
        }
        clip_->setCurrentFrame(std::min(int(framePos_), clip_->numFrames() - 1));
        // When the time is up the wiggle runs on until it passes the middle frame, so the piece
        // does not stop tilted.
        if (wiggleLeft_ < 0 &&
            clip_->currentFrame() == std::min(kSelectedFrame, clip_->numFrames() - 1))
            wiggling_ = false;
    }
    switch (motion_) {
        case Motion::Waiting:
            wait_ -= dt;
            if (wait_ <= 0)
                motion_ = Motion::Falling;
            break;
        case Motion::Falling:
            mainLoop_falling(dt);
            break;
        case Motion::Swapping:
            mainLoop_swapping(dt);
            break;
        case Motion::None:
            break;
    }
}

void Match3PlayFieldPiece::mainLoop_falling(double dt) {
    // At a sprite scale of 1 the speed grows by 2000 per second and reaches its limit of 1000
    // after half a second.
    speed_ = std::min(speed_ + kFallAcceleration * game_.spriteScale() * dt, maxFallSpeed_);
    setY(y() + speed_ * dt);
    if (y() < targetY)
        return;
    // The piece is fully at rest before it reports ready. setReady can lead the field to call
    // fallTo or remove on it straight away, and clearing the motion afterwards would cancel that.
    setY(targetY);
    speed_ = 0;
    motion_ = Motion::None;
    setReady("match3_stone");
}

void Match3PlayFieldPiece::mainLoop_swapping(double dt) {
    const double step = speed_ * dt;
    bool beyond = false;
    switch (direction_) {
        case 'r':
            setX(x() + step);
            beyond = x() > targetX;
            break;
        case 'l':
            setX(x() - step);
            beyond = x() < targetX;
            break;
        case 'u':
            setY(y() - step);
            beyond = y() < targetY;
            break;
        default:
            setY(y() + step);
            beyond = y() > targetY;
            break;
    }
    // Landing exactly on the target does not count yet; the next step passes it. A swap over 48
    // units at 200 per second takes about 0.24 s.
    if (!beyond)
        return;
    // Both coordinates are set, which removes the overshoot and any offset left on the other axis
    // by a drag.
    setX(targetX);
    setY(targetY);
    speed_ = 0;
    motion_ = Motion::None;
    setReady("");
}

// Books one sparkle 2 to 27 s ahead. The call holds the piece weakly, so a waiting sparkle does
// not keep a removed piece alive.
void Match3PlayFieldPiece::scheduleSparkle() {
    auto self = std::static_pointer_cast<Match3PlayFieldPiece>(shared_from_this());
    std::weak_ptr<Match3PlayFieldPiece> weak = self;
    game_.clock().delayedCall(
        [weak] {
            if (auto piece = weak.lock(); piece && !piece->destroyed_)
                piece->sparkle();
        },
        2 + Random::next() * 25, std::weak_ptr<void>(self));
}

void Match3PlayFieldPiece::sparkle() {
    const double a = Random::next() * 2 * std::numbers::pi;
    if (auto* p = game_.particles())
        p->shine(x() + std::cos(a) * kSparkleRadius, y() + std::sin(a) * kSparkleRadius);
    // Each sparkle books the next, so the series goes on until the piece is destroyed.
    scheduleSparkle();
}

void Match3PlayFieldPiece::setBezierT(double t) {
    bezierT_ = t;
    if (!curve_)
        return;
    auto p = curve_->getValue(t);
    setX(p.x);
    setY(p.y);
}

void Match3PlayFieldPiece::remove(double delay, bool force, int32_t multiplier) {
    if (force) {
        // Ready goes out before the piece is destroyed, so a busy piece does not stay in the
        // field's count.
        setReady("");
        destroy();
        return;
    }
    _multiplier = multiplier;
    setBusy();
    motion_ = Motion::None;
    speed_ = 0;
    // Holds the piece while it changes parents, when its old layer lets go of it.
    auto keep = shared_from_this();
    auto* layer = parent();
    // The layer's parent is the play field, whose flying layer lies outside the mask. Moving there
    // also takes the piece out of the field's lookup by id.
    auto* field = layer ? layer->parent() : nullptr;
    auto* flying = field ? dynamic_cast<platform::gpu::DisplayObjectContainer*>(
                               field->getChildByName("_flyingPiecesSprite"))
                         : nullptr;
    if (flying)
        flying->addChild(keep);
    using platform::gpu::Point;
    if (_item == COIN && game_.coinLayer() && parent()) {
        // The screen position must be read before the change of parent, since x and y belong to
        // the old layer's coordinates. The field's scale is multiplied in so that the coin keeps
        // its size on the coin layer.
        const Point onScreen = parent()->localToGlobal({x(), y()});
        setScale(scaleX() * game_.fieldScale());
        game_.coinLayer()->addChild(keep);
        const Point start = game_.coinLayer()->globalToLocal(onScreen);
        setX(start.x);
        setY(start.y);
        const Point end = game_.coinsScoreTargetPos();
        const Point b{start.x + between(-100, 100), start.y - 50};
        // The third point lies straight above or below the target, so the coin ends its flight
        // moving vertically.
        curve_.emplace(start, b, Point{end.x, 2 * end.y}, end);
        flightTime_ = 1;
    } else {
        const Point start{x(), y()};
        const Point b{start.x + between(-20, 20), start.y + between(-20, 20)};
        const Point c{b.x + between(-20, 20), b.y + between(-20, 20)};
        // Starting and ending at the same point, the piece makes a small loop while it shrinks
        // away.
        curve_.emplace(start, b, c, start);
        flightTime_ = 0.4 + Random::next() * 0.2;
    }
    // The tween reads this as its starting value, so it must be back at 0 before flyOut.
    bezierT_ = 0;
    clip_->setFps(30 + Random::next() * 30);
    clip_->setLoop(true);
    clip_->play();
    flyOut(delay);
}

// Runs the removal on the clock: the path parameter goes from 0 to 1 through setBezierT while
// scale and rotation change alongside. A coin shrinks to 0.4, other pieces to nothing.
void Match3PlayFieldPiece::flyOut(double delay) {
    auto self = std::static_pointer_cast<Match3PlayFieldPiece>(shared_from_this());
    std::weak_ptr<Match3PlayFieldPiece> weak = self;
    const double endScale = _item == COIN ? 0.4 : 0;
    auto tween = std::make_shared<platform::gpu::Tween>(self, flightTime_, "easeIn");
    tween->animate(
        [weak] {
            auto p = weak.lock();
            return p ? p->bezierT() : 0.0;
        },
        [weak](double t) {
            if (auto p = weak.lock())
                p->setBezierT(t);
        },
        1);
    tween->animate("scaleX", endScale).animate("scaleY", endScale);
    tween->animate("rotation", between(-6, 6));
    tween->setDelay(delay);
    // Ready is reported when the flight starts, after the delay, so the board can refill while the
    // piece is still flying.
    tween->onStart([weak] {
        auto p = weak.lock();
        if (!p || p->destroyed_)
            return;
        p->setReady("");
        if (p->_multiplier > 1 && !p->game_.useCoins())
            p->showMultiplier();
    });
    tween->onComplete([weak] {
        auto p = weak.lock();
        if (!p || p->destroyed_)
            return;
        // A coin scores on arrival, not when its combo is found.
        if (p->_item == COIN)
            p->game_.addPoints(1);
        p->destroy();
    });
    game_.clock().add(tween);
}

void Match3PlayFieldPiece::showMultiplier() {
    // A removed piece sits in the field's flying layer, so the parent's parent is the field. The
    // label goes there because it outlives the piece.
    auto* field = parent() && parent()->parent() ? parent()->parent() : nullptr;
    if (!field)
        return;
    platform::gpu::text::TextFormat format;
    format.font = Config::getInstance().normalFontName;
    format.size = 36;
    format.color = 0x29FAEF;
    auto label = std::make_shared<platform::gpu::text::TextField>(
        48, 40, "x" + std::to_string(_multiplier), format);
    label->setAutoScale(true);
    platform::classic::ShadowEffect shadow;
    shadow.distance = 3;
    // Converts 0.7 radians to degrees, about 40.
    shadow.angle = 0.7 * 180 / std::numbers::pi;
    shadow.color = 0x03948C;
    shadow.blurX = shadow.blurY = 3;
    label->setEffects({shadow});
    label->setName("multiplier");
    label->setTouchable(false);
    label->setPivotX(24);
    label->setPivotY(20);
    label->setX(x());
    label->setY(y());
    label->setAlpha(0);
    label->setScale(0);
    field->addChild(label);
    auto& clock = game_.clock();
    // The label grows for 0.2 s, waits 0.5 s and shrinks for 0.4 s, so it is gone after about 1.1
    // s; meanwhile it rises 24 units during the first second.
    auto grow = clock.tween(label, 0.2, "easeIn", {{"scaleX", 1.2}, {"scaleY", 1.2}, {"alpha", 1}});
    clock.tween(label, 1, "easeIn", {{"y", y() - 24}});
    std::weak_ptr<platform::gpu::text::TextField> weak = label;
    auto* group = &clock;
    if (grow)
        grow->onComplete([weak, group] {
            auto l = weak.lock();
            if (!l)
                return;
            auto shrink = group->tween(l, 0.4, "easeInElastic", {{"scaleX", 0}, {"scaleY", 0}});
            if (shrink) {
                shrink->setDelay(0.5);
                shrink->onComplete([weak] {
                    if (auto gone = weak.lock())
                        gone->removeFromParent(true);
                });
            }
        });
    if (auto* p = game_.particles())
        p->explode(x(), y(), 10);
    SoundManager::getInstance().playSFX("match3_win", 0.5);
}

void Match3PlayFieldPiece::destroy() {
    if (destroyed_)
        return;
    // Leaving the parent may release the last other reference, so one is held until the call
    // returns.
    auto keep = shared_from_this();
    removeFromParent(true);
}

void Match3PlayFieldPiece::dispose() {
    // Set first, because the sparkle and tween callbacks test it before they touch the piece.
    destroyed_ = true;
    if (auto* c = game_.clock().clock()) {
        // The clock was given the clip and the removal tween separately, so both must be taken off
        // it or they would go on running after the piece is gone.
        c->remove(clip_.get());
        c->removeTweens(weak_from_this());
    }
    Sprite::dispose();
}

}  // namespace hidden_objects::minigames::match3
