#pragma once

#include <functional>
#include <memory>

#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/text/TextField.h"

namespace hidden_objects::minigames::match3 {

/// "Ready?" at 1 s and "Go!" at 2 s, each shrinking from 1.5; when "Go!" has shrunk away
/// (2.95 s) the countdown removes and disposes itself and calls onDone.
class Match3CountDown : public platform::gpu::Sprite {
public:
    explicit Match3CountDown(std::function<void()> onDone);
    std::string className() const override {
        return "hidden_objects.minigames.match3.Match3CountDown";
    }

    void startCountdown(platform::gpu::ClockGroup& clock);
    const std::string& caption() const { return text_->text(); }

private:
    void show(platform::gpu::ClockGroup& clock, const std::string& text, double endScale,
              std::function<void()> then);

    std::shared_ptr<platform::gpu::text::TextField> text_;
    std::function<void()> onDone_;
};

}  // namespace hidden_objects::minigames::match3
