/*
 * Touch events and clock steps both change one drag position, drag_, which limitMapPivot turns
 * into the map's pivot. The constructor derives the limits from the map's size and scale, so the
 * map must be filled and scaled first. onTouch adds finger movement to drag_ and records a speed;
 * after release advanceTime coasts with that speed or pulls drag_ back inside the limits. Pivot
 * changes made here also slide the background.
 */
#include "game/hidden_objects/screens/map/Dragger.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/hidden_objects/utils/DebugOutput.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/touch/TouchEvent.h"

namespace hidden_objects::screens::map {

using platform::gpu::Point;
using platform::gpu::TouchEvent;
using platform::gpu::TouchPhase;

namespace {

constexpr double kMinScaleShare = 1.0 / 3;
constexpr double kStopSpeed = 1;

/// The value kept within [lo, hi]; lo wins when the range is empty.
double within(double v, double lo, double hi) {
    return std::max(lo, std::min(v, hi));
}

/// The position shown for a wanted one: past a limit only a share of the overshoot.
double elastic(double v, double lo, double hi) {
    // With lo = 100, a wanted 50 is shown at 100 + 0.2 * (50 - 100) = 90.
    if (v < lo)
        return lo + Dragger::ELASTICITY * (v - lo);
    if (v > hi)
        return hi + Dragger::ELASTICITY * (v - hi);
    return v;
}

/// Moves a position past a limit back towards it by step, never beyond; true when it was out.
bool snapBack(double& v, double lo, double hi, double step) {
    if (v < lo) {
        // The min ends the return exactly on the limit, however long the frame was.
        v = std::min(lo, v + step);
        return true;
    }
    if (v > hi) {
        v = std::max(hi, v - step);
        return true;
    }
    return false;
}

/// Coasts one frame: the position moves against the speed, which decays and stops below 1.
void coast(double& v, double& speed) {
    if (speed == 0)
        return;
    // The speed is finger movement, and the pivot runs the opposite way, hence the minus. A speed
    // of 10 drops below 1 after 45 frames.
    v -= speed;
    speed *= Dragger::INERTIA_DECAY;
    if (std::abs(speed) < kStopSpeed)
        speed = 0;
}

/// The share of the way from lo to hi, within 0...1; 0 for an empty range.
double share(double v, double lo, double hi) {
    if (hi <= lo)
        return 0;
    return std::clamp((v - lo) / (hi - lo), 0.0, 1.0);
}

}  // namespace

// The clock shares this object, not the Dragger. dispose clears owner, so a step that comes later
// does nothing.
class Dragger::Step : public platform::gpu::Animatable {
public:
    explicit Step(Dragger* owner) : owner(owner) {}
    void advanceTime(double seconds) override {
        if (owner)
            owner->advanceTime(seconds);
    }
    Dragger* owner;
};

Dragger::Dragger(std::shared_ptr<platform::gpu::Sprite> container,
                 std::shared_ptr<platform::gpu::DisplayObject> map, double viewWidth,
                 double viewHeight)
    : container_(container), map_(map), viewWidth_(viewWidth), viewHeight_(viewHeight) {
    drag_ = {map->pivotX(), map->pivotY()};
    maxScale_ = map->scaleX();
    minScale_ = maxScale_ * kMinScaleShare;
    const double s = maxScale_;
    // The limits are in map units and keep half a view on each side of the pivot. With a view 600
    // wide and a map shown 3000 wide at scale 2, minX_ is 150 and maxX_ is 1350.
    minX_ = (viewWidth_ / 2) / s;
    maxX_ = (map->width() - viewWidth_ / 2) / s;
    minY_ = (viewHeight_ / 2) / s;
    maxY_ = (map->height() - viewHeight_ / 2) / s;
    limitMapPivot(false);
    touches_ = container->addEventListener(TouchEvent::TOUCH,
                                           [this](platform::events::Event& e) { onTouch(e); });
    step_ = std::make_shared<Step>(this);
    if (auto* display = platform::gpu::GpuRuntime::current()) {
        display->clock().add(step_);
        clock_ = display->clock().token();
    }
}

Dragger::~Dragger() {
    dispose();
}

void Dragger::dispose() {
    touches_.remove();
    if (step_) {
        // Map::cleanUp and later the destructor both run this, so step_ is tested first; the clock
        // may be gone by then.
        step_->owner = nullptr;
        if (auto clock = clock_.lock())
            (*clock)->remove(step_.get());
        step_.reset();
    }
    container_.reset();
    map_.reset();
    background_.reset();
}

void Dragger::setBackgroundImage(std::shared_ptr<platform::gpu::DisplayObject> picture) {
    background_ = picture;
    if (auto map = map_.lock())
        slideBackground({map->pivotX(), map->pivotY()});
}

// Works while disabled too, which lets the walking player move the map.
void Dragger::moveMap(Point point) {
    drag_ = point;
    limitMapPivot(false);
}

void Dragger::setEnabled(bool enabled) {
    enabled_ = enabled;
    // The pivot may have been set directly, as Map::chooseStart does; an old drag_ would pull the
    // map back at the next step.
    if (auto map = map_.lock())
        drag_ = {map->pivotX(), map->pivotY()};
    speed_ = {0, 0};
}

void Dragger::limitMapPivot(bool elasticEdges) {
    auto map = map_.lock();
    if (!map)
        return;
    Point pivot;
    if (elasticEdges) {
        // drag_ itself stays past the limit here, so that snapBack can see the overshoot; the
        // other branch writes the clamped value back.
        pivot = {elastic(drag_.x, minX_, maxX_), elastic(drag_.y, minY_, maxY_)};
    } else {
        drag_ = {within(drag_.x, minX_, maxX_), within(drag_.y, minY_, maxY_)};
        pivot = drag_;
    }
    map->setPivotX(pivot.x);
    map->setPivotY(pivot.y);
    slideBackground(pivot);
}

void Dragger::slideBackground(Point pivot) {
    auto background = background_.lock();
    if (!background || background->scaleX() == 0 || background->scaleY() == 0)
        return;
    const double fx = share(pivot.x, minX_, maxX_);
    const double fy = share(pivot.y, minY_, maxY_);
    // The spare width is a screen length, so it is divided by the scale. A picture 900 wide in a
    // view of 600, at half way and scale 2, gets the pivot 300 * 0.5 / 2 = 75.
    background->setPivotX((background->width() - viewWidth_) * fx / background->scaleX());
    background->setPivotY((background->height() - viewHeight_) * fy / background->scaleY());
}

void Dragger::advanceTime(double seconds) {
    if (!enabled_)
        return;
    if (dragging_) {
        // The speed fades while the finger is down, so holding still before release leaves little
        // to coast with.
        speed_.x *= DRAG_DECAY;
        speed_.y *= DRAG_DECAY;
        return;
    }
    const double step = SNAP_SPEED * seconds;
    const bool outX = snapBack(drag_.x, minX_, maxX_, step);
    const bool outY = snapBack(drag_.y, minY_, maxY_, step);
    if (outX || outY)
        speed_ = {0, 0};
    coast(drag_.x, speed_.x);
    coast(drag_.y, speed_.y);
    // Only a return from outside is shown elastically. A map that coasts across a limit is clamped
    // there.
    limitMapPivot(outX || outY);
}

void Dragger::onTouch(platform::events::Event& event) {
    auto container = container_.lock();
    auto map = map_.lock();
    if (!enabled_ || !container || !map)
        return;
    const auto& touchEvent = static_cast<const TouchEvent&>(event);
    auto touches = touchEvent.getTouches(*container);
    if (touches.size() >= 2) {
        pinch(touchEvent);
        return;
    }
    // Forgets the last pinch, so that the next one does not compare its first distance with old
    // finger places.
    pinchDistance_ = 0;
    if (touches.size() != 1)
        return;
    const auto& touch = *touches.front();
    switch (touch.phase) {
        case TouchPhase::Began:
            speed_ = {0, 0};
            dragging_ = true;
            distanceMoved_ = 0;
            break;
        case TouchPhase::Ended:
            dragging_ = false;
            break;
        case TouchPhase::Moved: {
            const Point move = touch.getMovement(*container);
            distanceMoved_ += std::abs(move.x) + std::abs(move.y);
            // Movement below the threshold is dropped, not made up later: of two moves of 12, only
            // the second shifts the map.
            if (distanceMoved_ < MOVE_THRESHOLD)
                return;
            const Point scaled{move.x / map->scaleX(), move.y / map->scaleY()};
            drag_.x -= scaled.x;
            drag_.y -= scaled.y;
            // Keeps the strongest recent movement, which advanceTime lets decay, instead of the
            // last and often tiny one.
            if (std::abs(scaled.x) > std::abs(speed_.x))
                speed_.x = scaled.x;
            if (std::abs(scaled.y) > std::abs(speed_.y))
                speed_.y = scaled.y;
            limitMapPivot(true);
            break;
        }
        default:
            break;
    }
}

// onTouch has already checked that there are two touches and that the container and map exist.
void Dragger::pinch(const TouchEvent& event) {
    auto container = container_.lock();
    auto map = map_.lock();
    auto touches = event.getTouches(*container);
    const auto& a = *touches[0];
    const auto& b = *touches[1];
    const double distance = std::hypot(a.global.x - b.global.x, a.global.y - b.global.y);
    const double previous = std::exchange(pinchDistance_, distance);
    // The first event of a pinch only records the distance; there is nothing to compare it with
    // yet.
    if (previous == 0)
        return;
    const double factor = distance / previous;
    const double scale = std::clamp(map->scaleX() * factor, minScale_, maxScale_);
    map->setScaleX(scale);
    map->setScaleY(scale);
    // The exact comparison works because clamp returns the bound itself.
    if (scale == minScale_ && !zoomedOutOnce_) {
        zoomedOutOnce_ = true;
        utils::log("Map Zoom");
    }
}

}  // namespace hidden_objects::screens::map
