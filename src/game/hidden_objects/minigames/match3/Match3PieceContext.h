#pragma once

#include <cstdint>

#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/geom/Point.h"

namespace hidden_objects::minigames::match3 {

class Match3Particles;

/// What a piece needs of the board and the screen it plays on.
class Match3PieceContext {
public:
    virtual ~Match3PieceContext() = default;
    /// The board's scale factor of captions and speeds.
    virtual double spriteScale() const = 0;
    /// The scale the screen shows the board at.
    virtual double fieldScale() const = 0;
    virtual Match3Particles* particles() = 0;
    /// The game's share of the animation clock.
    virtual platform::gpu::ClockGroup& clock() = 0;
    virtual bool useCoins() const = 0;
    /// Where flying coins land, in the coin layer's coordinates.
    virtual platform::gpu::Point coinsScoreTargetPos() const = 0;
    /// The screen, which flying coins move into.
    virtual platform::gpu::DisplayObjectContainer* coinLayer() = 0;
    virtual void addPoints(int32_t amount) = 0;
};

}  // namespace hidden_objects::minigames::match3
