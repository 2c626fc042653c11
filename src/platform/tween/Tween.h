#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Animation.h"
#include "platform/tween/TweenProperty.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/TweenVars.h"

namespace platform::tween {

class Timeline;

/// A tween of numeric properties of one target over a duration in seconds or frames. It
/// starts on the shared clock as it is made, or is placed in a timeline that drives it.
/// The clock keeps it to its end, so a tween nobody holds still plays out.
class Tween : public Animation {
public:
    /// Runs from the values the properties have when it starts to the given values.
    static std::shared_ptr<Tween> to(TweenTarget target, double duration,
                                     std::vector<TweenProperty> properties, TweenVars vars = {});
    /// Sets the given start values at once and runs back to the values the properties had.
    static std::shared_ptr<Tween> from(TweenTarget target, double duration,
                                       std::vector<TweenProperty> properties, TweenVars vars = {});

    const void* targetKey() const { return target_.key(); }
    double duration() const { return duration_; }
    /// Every cycle after the delay; infinite when it repeats forever.
    double totalDuration() const;
    /// Time into its cycles, without the delay.
    double time() const { return time_; }
    /// True once it has reached the end of its last cycle.
    bool completed() const { return ended_; }

    bool useFrames() const override { return vars_.useFrames; }
    void step(double dt) override;
    bool finished() const override;
    void killTweensOf(const void* key) override;
    bool keptByClock() const override { return true; }

private:
    friend class Timeline;

    struct Channel {
        TweenProperty property;
        double start = 0.0;
        double end = 0.0;
    };

    static std::shared_ptr<Tween> make(TweenTarget target, double duration,
                                       std::vector<TweenProperty> properties, TweenVars vars,
                                       bool isFrom);
    Tween(TweenTarget target, double duration, std::vector<TweenProperty> properties,
          TweenVars vars, bool isFrom);

    /// Shows the tween at time t of its cycles and runs the callbacks the move crosses.
    void renderAt(double t, bool runCallbacks = true);
    double progressAt(double t) const;
    void apply(double progress);
    void call(const std::function<void()>& callback);

    TweenTarget target_;
    double duration_;
    TweenVars vars_;
    std::vector<Channel> channels_;
    double time_ = 0.0;
    double waited_ = 0.0;
    bool started_ = false;
    bool rendered_ = false;
    bool ended_ = false;
    bool inTimeline_ = false;
};

}  // namespace platform::tween
