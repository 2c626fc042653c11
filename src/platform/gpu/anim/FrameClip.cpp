/*
 * Plays a sequence of textures by gathering time within the current frame and stepping on while
 * that time covers the frame's duration. An advance works out the final frame first, then sets its
 * texture once, and sends the completion event last. Frames passed on the way are never shown.
 */
#include "platform/gpu/anim/FrameClip.h"

#include "platform/runtime/Log.h"

namespace platform::gpu {

namespace {
// Caps the frames one advance may step over, so frames of zero length cannot spin; what is
// left over past the cap is dropped.
constexpr int kMaxStepsPerAdvance = 1000;
}  // namespace

FrameClip::FrameClip(std::vector<std::shared_ptr<Texture>> textures, double fps)
    : Image(textures.empty() ? nullptr : textures.front()), fps_(fps > 0 ? fps : 12) {
    // The base class has already copied the first texture, so moving them out here is harmless to
    // it.
    for (auto& t : textures)
        frames_.push_back({std::move(t), 1 / fps_});
    if (frames_.empty())
        runtime::Log::debug("FrameClip: made without frames");
}

void FrameClip::addFrame(std::shared_ptr<Texture> texture, double duration) {
    frames_.push_back({std::move(texture), duration < 0 ? 1 / fps_ : duration});
    // The first frame added to an empty clip must be shown here, as there was no texture to show
    // before.
    if (frames_.size() == 1)
        show(0);
}

void FrameClip::removeFrameAt(int index) {
    if (index < 0 || index >= numFrames() || numFrames() == 1)
        return;
    frames_.erase(frames_.begin() + index);
    if (currentFrame_ >= numFrames())
        currentFrame_ = numFrames() - 1;
    // Shown even when the index is unchanged, because erasing may have moved another frame into
    // that position.
    show(currentFrame_);
}

void FrameClip::setFrameDuration(int index, double seconds) {
    if (index < 0 || index >= numFrames())
        return;
    frames_[index].duration = seconds < 0 ? 1 / fps_ : seconds;
}

double FrameClip::frameDuration(int index) const {
    return index >= 0 && index < numFrames() ? frames_[index].duration : 0;
}

void FrameClip::setCurrentFrame(int index) {
    if (index < 0 || index >= numFrames())
        return;
    // Time gathered in the old frame must not count toward the new one.
    currentTime_ = 0;
    show(index);
}

void FrameClip::setFps(double fps) {
    if (fps <= 0)
        return;
    // Going from 12 to 24 fps gives a factor of 0.5. Scaling the elapsed time too keeps the clip
    // at the same relative place in its frame.
    double factor = fps_ / fps;
    for (auto& f : frames_)
        f.duration *= factor;
    currentTime_ *= factor;
    fps_ = fps;
}

double FrameClip::totalTime() const {
    double t = 0;
    for (const auto& f : frames_)
        t += f.duration;
    return t;
}

void FrameClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

bool FrameClip::isPlaying() const {
    return playing_ && !isComplete();
}

bool FrameClip::isComplete() const {
    return !loop_ && !frames_.empty() && currentFrame_ == numFrames() - 1 &&
           currentTime_ >= frames_.back().duration;
}

void FrameClip::show(int index) {
    currentFrame_ = index;
    if (index >= 0 && index < numFrames())
        setTexture(frames_[index].texture);
}

void FrameClip::advanceTime(double seconds) {
    if (!playing_ || frames_.empty() || seconds <= 0 || isComplete())
        return;
    currentTime_ += seconds;
    int frame = currentFrame_;
    int completions = 0;
    int steps = 0;
    // With frames of 0.1 s, a clip 0.05 s into one that gets 0.2 s more passes two frames and ends
    // about 0.05 s into the next.
    for (; steps < kMaxStepsPerAdvance && currentTime_ >= frames_[frame].duration; ++steps) {
        if (frame == numFrames() - 1) {
            ++completions;
            if (!loop_) {
                // Holding the time at the full duration is what makes isComplete() true, so later
                // advances return early.
                currentTime_ = frames_[frame].duration;
                break;
            }
            currentTime_ -= frames_[frame].duration;
            frame = 0;
        } else {
            currentTime_ -= frames_[frame].duration;
            ++frame;
        }
    }
    if (steps == kMaxStepsPerAdvance)
        currentTime_ = 0;
    // The new texture is in place before completion listeners run, and no member is read after
    // they return.
    if (frame != currentFrame_)
        show(frame);
    // Once per advance, even if a long frame ran through the clip more than once.
    if (completions > 0)
        dispatchEventWith(COMPLETE);
}

}  // namespace platform::gpu
