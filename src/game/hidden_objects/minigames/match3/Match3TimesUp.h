#pragma once

#include <functional>

#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::minigames::match3 {

/// "Time's Up!" bouncing up 400 units into place; it calls onDone after 2 s and stays shown.
class Match3TimesUp : public platform::gpu::Sprite {
public:
    Match3TimesUp(platform::gpu::ClockGroup& clock, std::function<void()> onDone);
    std::string className() const override {
        return "hidden_objects.minigames.match3.Match3TimesUp";
    }
};

}  // namespace hidden_objects::minigames::match3
