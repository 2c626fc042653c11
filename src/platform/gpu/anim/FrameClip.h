#pragma once

#include <memory>
#include <vector>

#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/display/Image.h"

namespace platform::gpu {

/// A frame-animation clip: an image that shows a sequence of textures at a number of frames
/// a second, optionally looping, advanced by an animation clock while it is added there.
/// Dispatches "complete" when a play-through ends (each loop, when looping).
class FrameClip : public Image, public Animatable {
public:
    static constexpr const char* COMPLETE = "complete";

    /// textures must not be empty; fps above zero.
    FrameClip(std::vector<std::shared_ptr<Texture>> textures, double fps = 12);

    std::string className() const override { return "platform.gpu.FrameClip"; }

    void addFrame(std::shared_ptr<Texture> texture, double duration = -1);
    /// Removes a frame; the last frame cannot be removed.
    void removeFrameAt(int index);
    /// Seconds one frame shows; -1 takes the clip's rate.
    void setFrameDuration(int index, double seconds);
    double frameDuration(int index) const;

    int numFrames() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return currentFrame_; }
    void setCurrentFrame(int index);
    double fps() const { return fps_; }
    /// Changes the rate; every frame's duration is scaled alike.
    void setFps(double fps);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    double totalTime() const;

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    /// Pauses and goes back to the first frame.
    void stop();
    bool isPlaying() const;
    /// True when a clip that does not loop has reached its end. It stays on its clock, so
    /// that play() after stop() runs it again.
    bool isComplete() const;

    void advanceTime(double seconds) override;

private:
    struct Frame {
        std::shared_ptr<Texture> texture;
        double duration;
    };

    void show(int index);

    std::vector<Frame> frames_;
    double fps_;
    double currentTime_ = 0;  // into the current frame
    int currentFrame_ = 0;
    bool loop_ = true;
    bool playing_ = true;
};

}  // namespace platform::gpu
