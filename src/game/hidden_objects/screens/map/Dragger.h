#pragma once

#include <memory>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/geom/Point.h"

namespace platform::gpu {
class AnimationClock;
class TouchEvent;
}  // namespace platform::gpu

namespace hidden_objects::screens::map {

/// Moves the map under the player's finger: a drag threshold, elastic overshoot at the
/// edges, inertia after release, a quick snap back into bounds, two-finger zoom, and a
/// parallax slide of the background picture. It steps once a frame on the animation clock.
class Dragger {
public:
    /// A single touch moves the map once it has moved this far in total (container units).
    static constexpr double MOVE_THRESHOLD = 20;
    /// The share of an overshoot past a limit that is shown.
    static constexpr double ELASTICITY = 0.2;
    /// Map units a second by which a position past a limit returns.
    static constexpr double SNAP_SPEED = 10000;
    static constexpr double INERTIA_DECAY = 0.95;
    static constexpr double DRAG_DECAY = 0.8;

    /// The map's pivot is the drag position and its scale the largest scale; the limits let
    /// the view show the map from edge to edge at that scale. Made disabled.
    Dragger(std::shared_ptr<platform::gpu::Sprite> container,
            std::shared_ptr<platform::gpu::DisplayObject> map, double viewWidth, double viewHeight);
    ~Dragger();
    Dragger(const Dragger&) = delete;
    Dragger& operator=(const Dragger&) = delete;

    void setBackgroundImage(std::shared_ptr<platform::gpu::DisplayObject> picture);
    /// The point becomes the drag position, applied within the limits.
    void moveMap(platform::gpu::Point point);
    bool enabled() const { return enabled_; }
    /// Takes the map's pivot as the drag position and stops any coasting.
    void setEnabled(bool enabled);
    /// Applies the drag position: clamped, or elastic past the limits.
    void limitMapPivot(bool elastic);
    /// Leaves the clock and the touches; nothing moves afterwards.
    void dispose();

    // What the screen and tests read.
    platform::gpu::Point dragPosition() const { return drag_; }
    platform::gpu::Point speed() const { return speed_; }
    double minScale() const { return minScale_; }
    double maxScale() const { return maxScale_; }
    double minX() const { return minX_; }
    double maxX() const { return maxX_; }
    double minY() const { return minY_; }
    double maxY() const { return maxY_; }

private:
    class Step;

    void advanceTime(double seconds);
    void onTouch(platform::events::Event& event);
    void pinch(const platform::gpu::TouchEvent& touches);
    void slideBackground(platform::gpu::Point pivot);

    std::weak_ptr<platform::gpu::Sprite> container_;
    std::weak_ptr<platform::gpu::DisplayObject> map_;
    std::weak_ptr<platform::gpu::DisplayObject> background_;
    double viewWidth_;
    double viewHeight_;
    platform::gpu::Point drag_;
    platform::gpu::Point speed_;
    double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    double maxScale_ = 1;
    double minScale_ = 1;
    bool dragging_ = false;
    bool enabled_ = false;
    bool zoomedOutOnce_ = false;
    double distanceMoved_ = 0;
    // The fingers' distance at the previous two-finger event; 0 before the first.
    double pinchDistance_ = 0;
    std::shared_ptr<Step> step_;
    std::weak_ptr<platform::gpu::AnimationClock*> clock_;
    platform::events::ListenerHandle touches_;
};

}  // namespace hidden_objects::screens::map
