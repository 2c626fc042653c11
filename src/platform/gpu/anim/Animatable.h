#pragma once

namespace platform::gpu {

/// Something the animation clock advances each frame.
class Animatable {
public:
    virtual ~Animatable() = default;
    /// Moves on by passed seconds.
    virtual void advanceTime(double seconds) = 0;
    /// A finished animatable leaves its clock after the advance that finished it.
    virtual bool isFinished() const { return false; }
};

}  // namespace platform::gpu
