#pragma once

#include <memory>

namespace platform::tween {

class TweenClock;

/// What the tween clock drives: a tween or a timeline, made only as shared pointers.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    /// Stops for good: no value changes and no callback after this, even mid-callback.
    void kill() { killed_ = true; }
    bool killed() const { return killed_; }
    void pause() { paused_ = true; }
    /// Carries on from where it stands.
    void resume();
    bool paused() const { return paused_; }

    /// True when durations count display frames; false for seconds.
    virtual bool useFrames() const = 0;
    /// Moves on by dt: seconds, or frames (one per frame tick).
    virtual void step(double dt) = 0;
    /// True when the clock has nothing more to do with it.
    virtual bool finished() const = 0;
    /// Kills itself, or those of its tweens, whose target has this key.
    virtual void killTweensOf(const void* key) = 0;
    /// True when the clock holds it to its end; false when it lives only while its owner
    /// holds it.
    virtual bool keptByClock() const = 0;

protected:
    Animation() = default;
    /// Puts it on the shared clock unless it is there already.
    void schedule();

    bool killed_ = false;
    bool paused_ = false;

private:
    friend class TweenClock;
    bool scheduled_ = false;
};

}  // namespace platform::tween
