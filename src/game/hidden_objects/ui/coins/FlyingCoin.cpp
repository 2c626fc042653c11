/*
 * Moves a coin along a curve from where it stands to a fixed target and pays out its value there.
 * begin builds the curve and puts a tween on the animation clock; the tween drives setTime, which
 * places the coin and, at progress 1, runs the callback once and disposes the coin. Disposing it
 * earlier drops the callback uncalled.
 */
#include "game/hidden_objects/ui/coins/FlyingCoin.h"

#include "platform/gpu/anim/AnimationClock.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::ui::coins {

using platform::gpu::Point;
using platform::runtime::Random;

namespace {

constexpr double kFpsBase = 25;
constexpr double kFpsSpread = 15;
// The control points: sideways from the start, and how far the arc swings out.
constexpr double kSideways = 50;
constexpr double kSwing = 150;
constexpr double kSwingSpread = 50;
constexpr double kSeconds = 0.9;
constexpr double kSecondsSpread = 0.1;

}  // namespace

FlyingCoin::FlyingCoin(Point target, std::function<void(int32_t)> callback)
    : SpinningCoin(MODE_STATIC, true), callback_(std::move(callback)), target_(target) {
    setFps(kFpsBase + kFpsSpread * Random::next());
}

void FlyingCoin::begin() {
    Point s{x(), y()};
    Point e = target_;
    // Upward targets are reached by an arc that rises first, the others by one that dips.
    double dir = e.y < s.y ? -1 : 1;
    // Going from (100, 500) up to (300, 100) with draws of 0.5, dir is -1 and the swing 175, so
    // the control points are (150, 325) and (300, 275).
    Point first{s.x + kSideways, s.y + dir * (kSwing + kSwingSpread * Random::next())};
    Point second{e.x, e.y - dir * (kSwing + kSwingSpread * Random::next())};
    segment_.emplace(s, first, second, e);
    flightSeconds_ = kSeconds + kSecondsSpread * Random::next();
    setMode(MODE_SPINNING);
    auto* c = clock();
    if (!c)
        return;
    auto self = std::static_pointer_cast<FlyingCoin>(shared_from_this());
    // The coin owns the tween through flight_, so the closures hold it weakly; strong captures
    // would make the two keep each other alive.
    std::weak_ptr<FlyingCoin> weak = self;
    flight_ = std::make_shared<platform::gpu::Tween>(self, flightSeconds_,
                                                     platform::gpu::Easing::EASE_IN);
    flight_->animate(
        [weak] {
            auto coin = weak.lock();
            return coin ? coin->time() : 0.0;
        },
        [weak](double v) {
            if (auto coin = weak.lock())
                coin->setTime(v);
        },
        1);
    c->add(flight_);
}

void FlyingCoin::setTime(double progress) {
    if (landed_ || !segment_)
        return;
    _time = progress;
    Point p = segment_->getValue(progress);
    setX(p.x);
    setY(p.y);
    setRotation(TURN * progress);
    if (progress < 1)
        return;
    // Set before the callback runs, so a setTime call made from inside it returns at once instead
    // of paying twice.
    landed_ = true;
    // The coin leaves its parent below; this keeps it alive until the call returns.
    auto self = shared_from_this();
    // Moved out first because dispose clears callback_, which could otherwise destroy the function
    // while it runs.
    auto done = std::move(callback_);
    if (done)
        done(coinValue);
    removeFromParent(true);
    // Covers a coin that the removal above did not dispose.
    if (!isDisposed())
        dispose();
}

void FlyingCoin::dispose() {
    landed_ = true;
    callback_ = nullptr;
    if (flight_) {
        if (auto* c = clock())
            c->remove(flight_.get());
        flight_.reset();
    }
    SpinningCoin::dispose();
}

}  // namespace hidden_objects::ui::coins
