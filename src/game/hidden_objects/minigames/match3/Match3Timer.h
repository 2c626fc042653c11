#pragma once

#include <functional>

#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::minigames::match3 {

/// The 60-second bar: its right end shows the time left; hurry is called once below 10 s,
/// done once at 0.
class Match3Timer : public platform::gpu::Sprite, public platform::gpu::Animatable {
public:
    static constexpr double kSeconds = 60;
    static constexpr double kHurrySeconds = 10;

    Match3Timer(double width, double height, std::function<void()> onDone,
                std::function<void()> onHurry);
    std::string className() const override { return "hidden_objects.minigames.match3.Match3Timer"; }

    /// Puts the timer on the animation clock, in the game's group.
    void startCountdown(platform::gpu::ClockGroup& clock);
    void advanceTime(double seconds) override;
    bool isFinished() const override { return finished_; }
    void dispose() override;

    double timeLeft() const { return timeLeft_; }

private:
    std::shared_ptr<platform::gpu::Sprite> bar_;
    double width_;
    double timeLeft_ = kSeconds;
    bool hurried_ = false;
    bool finished_ = false;
    std::function<void()> onDone_;
    std::function<void()> onHurry_;
};

}  // namespace hidden_objects::minigames::match3
