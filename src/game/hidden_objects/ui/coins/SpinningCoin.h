#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/anim/DelayedCall.h"
#include "platform/gpu/anim/FrameClip.h"

namespace platform::gpu {
class AnimationClock;
}

namespace hidden_objects::ui::coins {

/// The coin icon of the whole game: a frame animation that rests on its face, spins without
/// end, or spins now and then. It advances only while it is on the stage.
class SpinningCoin : public platform::gpu::FrameClip {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.coins.SpinningCoin";
    static constexpr const char* MODE_STATIC = "static";
    static constexpr const char* MODE_SPINNING = "spinning";
    static constexpr const char* MODE_INTERMITTENT = "intermittent";
    /// The frame that shows the coin at rest, counted from 0.
    static constexpr int STATIC_FRAME = 13;
    /// The texture name prefix of the coin frames.
    static constexpr const char* FRAME_PREFIX = "piece0/diamond";
    static constexpr double FPS = 35;
    /// The chance that an intermittent coin stops when it comes round to its rest frame.
    static constexpr double STOP_CHANCE = 0.7;

    explicit SpinningCoin(const std::string& mode = MODE_STATIC, bool centerPivot = true);
    ~SpinningCoin() override;
    std::string className() const override { return CLASS_NAME; }

    const std::string& mode() const { return _mode; }
    /// Starts that mode's behaviour; an unknown text is kept and changes nothing.
    void setMode(const std::string& mode);
    /// Shows a frame drawn uniformly from all frames.
    void gotoRandomFrame();
    void advanceTime(double seconds) override;
    void dispose() override;

    /// The rest frame, or the last frame when the art has fewer.
    int restFrame() const;
    /// True while the coin is on the animation clock (tests).
    bool onClock() const;
    /// True while an intermittent coin waits for its next spin (tests).
    bool spinPending() const { return pendingSpin_ != nullptr; }
    bool isDisposed() const { return disposed_; }

    /// The animation clock coins run on, or null without a GPU display.
    static platform::gpu::AnimationClock* clock();

    /// The coin frames of the asset manager in name order, shared by every coin; a single
    /// blank frame when the art is missing.
    static std::vector<std::shared_ptr<platform::gpu::Texture>> frames();

protected:
    std::string _mode;

private:
    void joinClock();
    void leaveClock();
    void rest();
    void scheduleSpin();
    void cancelSpin();
    void startSpin();
    void onStageChanged(bool onStage);

    bool wantsClock_ = false;
    bool disposed_ = false;
    std::shared_ptr<platform::gpu::DelayedCall> pendingSpin_;
    platform::events::ScopedListeners listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::ui::coins
