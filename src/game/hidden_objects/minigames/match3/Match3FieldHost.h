#pragma once

#include <cstdint>

#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/geom/Point.h"

namespace hidden_objects::minigames::match3 {

/// What the play field needs of the match-3 screen that shows it.
class Match3FieldHost {
public:
    virtual ~Match3FieldHost() = default;
    virtual bool useCoins() const = 0;
    virtual void addPoints(int32_t amount) = 0;
    virtual void gameover() = 0;
    /// Where flying coins land, in the screen's coordinates.
    virtual platform::gpu::Point coinsTarget() const = 0;
    /// The screen as a container, which flying coins move into.
    virtual platform::gpu::DisplayObjectContainer* screen() = 0;
    /// The screen's share of the animation clock.
    virtual platform::gpu::ClockGroup& clockGroup() = 0;
};

}  // namespace hidden_objects::minigames::match3
