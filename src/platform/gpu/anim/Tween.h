#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/gpu/display/DisplayObject.h"

namespace platform::gpu {

/// Moves numeric properties of a target from their values at the start to end values over
/// a time, along a named transition. The target is held weakly: property calls are made
/// only while it lives, and a tween whose target is gone ends quietly (no onComplete).
/// A tween of a display object is bound to it unless unbind() says otherwise: it waits while
/// the object is off the stage and ends quietly once the object is disposed.
class Tween : public Animatable {
public:
    /// target: any shared object; a display object also offers its properties by name.
    template <class T>
    Tween(const std::shared_ptr<T>& target, double seconds,
          const std::string& transition = Easing::LINEAR)
        : Tween(std::weak_ptr<void>(target), seconds, transition) {
        if constexpr (std::is_base_of_v<DisplayObject, T>) {
            display_ = target;
            bound_ = true;
        }
    }
    Tween(std::weak_ptr<void> target, double seconds,
          const std::string& transition = Easing::LINEAR);

    /// Animates a display object's property: x, y, scaleX, scaleY, scale, rotation, alpha,
    /// pivotX, pivotY, width or height. Unknown names and other targets are logged.
    Tween& animate(const std::string& property, double endValue);
    /// Animates any value through its getter and setter.
    Tween& animate(std::function<double()> getter, std::function<void(double)> setter,
                   double endValue);

    /// Seconds to wait before the first cycle.
    Tween& setDelay(double seconds);
    /// Cycles to play; 0 repeats for ever.
    Tween& setRepeatCount(int count);
    Tween& setRepeatDelay(double seconds);
    /// Every second cycle plays backwards.
    Tween& setReverse(bool reverse);
    Tween& onStart(std::function<void()> f);
    Tween& onUpdate(std::function<void()> f);
    Tween& onRepeat(std::function<void()> f);
    Tween& onComplete(std::function<void()> f);
    /// Runs on whatever the target's stage and disposal, for objects animated off the stage.
    Tween& unbind();
    bool bound() const { return bound_; }

    void advanceTime(double seconds) override;
    bool isComplete() const { return complete_; }
    bool isFinished() const override { return complete_; }

    /// True when the tween's target is the object that owns target's control block.
    bool hasTarget(const std::weak_ptr<void>& target) const;
    double totalTime() const { return totalTime_; }
    double currentTime() const { return currentTime_; }
    /// The transition's value at the current time.
    double progress() const { return progress_; }

private:
    struct Property {
        std::function<double()> get;
        std::function<void(double)> set;
        double start = 0;
        double end = 0;
    };

    /// Advances within one cycle; returns the time left over past its end.
    double advanceCycle(double seconds);
    void apply();

    std::weak_ptr<void> target_;
    std::weak_ptr<DisplayObject> display_;
    Transition transition_;
    double totalTime_;
    double currentTime_ = 0;
    double progress_ = 0;
    double repeatDelay_ = 0;
    int repeatCount_ = 1;
    int currentCycle_ = -1;
    bool reverse_ = false;
    bool bound_ = false;
    bool complete_ = false;
    std::vector<Property> properties_;
    std::function<void()> onStart_, onUpdate_, onRepeat_, onComplete_;
};

}  // namespace platform::gpu
