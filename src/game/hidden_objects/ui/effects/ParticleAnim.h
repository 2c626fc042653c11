#pragma once

#include <memory>

#include "game/hidden_objects/ui/level/SceneItem.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/particles/ParticleDisplay.h"

namespace hidden_objects::ui::effects {

/// The sparkle over a found item, clipped to the item's shape. One serves a whole level:
/// each find restarts it at the new place.
class ParticleAnim {
public:
    static constexpr double FIND_SECONDS = 0.6;

    explicit ParticleAnim(std::shared_ptr<platform::gpu::DisplayObjectContainer> container);
    ~ParticleAnim();
    ParticleAnim(const ParticleAnim&) = delete;
    ParticleAnim& operator=(const ParticleAnim&) = delete;

    void renderParticles(const level::SceneItem& sceneItem);
    /// The sparkle over the bounds of an object of the container (a memory card), unclipped.
    void renderParticles(const platform::gpu::DisplayObject& target);
    /// Stops, and takes the system off its parent and the clock.
    void clean();

    const platform::gpu::particles::ParticleDisplay* system() const { return ps.get(); }
    const platform::gpu::Sprite* layer() const { return gfx.get(); }

private:
    /// Sizes the sparkles for the container's zoom; false when nothing can be shown.
    bool prepare();
    /// Emits over a rectangle of the container, above everything in it.
    void emitOver(double x, double y, double w, double h);

    std::weak_ptr<platform::gpu::DisplayObjectContainer> container;
    std::shared_ptr<platform::gpu::Sprite> gfx;
    std::shared_ptr<platform::gpu::particles::ParticleDisplay> ps;
    double startSize = 0;
    double endSize = 0;
    double startSizeVariance = 0;
    double endSizeVariance = 0;
};

}  // namespace hidden_objects::ui::effects
