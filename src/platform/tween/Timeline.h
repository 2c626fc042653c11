#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Animation.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

/// A frame-counted sequence of tweens at positions in frames, played forwards or backwards
/// from wherever it stands. Its tweens count in frames too; their own delays do not count,
/// their positions place them. A timeline lives only while its owner holds it: an owner that
/// goes away without killing it takes it along, and none of its callbacks runs again.
class Timeline : public Animation {
public:
    /// An empty timeline on the shared clock; it plays as soon as it has tweens.
    static std::shared_ptr<Timeline> create();

    /// Places a tween at a frame position (fractions allowed) and takes it off the clock.
    /// A tween timed in seconds, or one in a timeline already, is refused with a log line and
    /// left as it was; false then.
    bool add(std::shared_ptr<Tween> tween, double position);
    /// Places a tween at the current end, moved by offset (negative overlaps).
    bool append(std::shared_ptr<Tween> tween, double offset = 0.0);
    /// Places the tweens from the current end on, each `stagger` frames after the previous.
    void addStaggered(const std::vector<std::shared_ptr<Tween>>& tweens, double stagger);

    /// Runs when forward play reaches the end.
    void setOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    /// Runs when backward play reaches the start.
    void setOnReverseComplete(std::function<void()> callback) {
        onReverseComplete_ = std::move(callback);
    }

    /// Plays forwards from where it stands.
    void play();
    /// Plays backwards from where it stands, mid-play included.
    void reverse();
    /// Jumps to a frame and shows it there, running no callbacks; play goes on from there.
    void seek(double frames);

    double time() const { return time_; }
    double duration() const;
    /// time ÷ duration; 0 while empty.
    double progress() const;
    bool reversed() const { return reversed_; }

    bool useFrames() const override { return true; }
    void step(double dt) override;
    bool finished() const override;
    void killTweensOf(const void* key) override;
    bool keptByClock() const override { return false; }

private:
    struct Child {
        std::shared_ptr<Tween> tween;
        double position;
    };

    Timeline() = default;
    void renderAt(double t, bool runCallbacks);

    std::vector<Child> children_;
    double time_ = 0.0;
    bool reversed_ = false;
    std::function<void()> onComplete_;
    std::function<void()> onReverseComplete_;
};

}  // namespace platform::tween
