#pragma once

#include <memory>

#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/particles/ParticleDisplay.h"

namespace hidden_objects::ui::effects {

/// The burst around a hinted item: particles pulled towards it that light up what lies
/// under them.
class HintParticleAnim {
public:
    /// Made in the scene container once the scene is fitted to its whole view.
    explicit HintParticleAnim(std::shared_ptr<platform::gpu::DisplayObjectContainer> container);
    ~HintParticleAnim();
    HintParticleAnim(const HintParticleAnim&) = delete;
    HintParticleAnim& operator=(const HintParticleAnim&) = delete;

    /// A burst around the object (a scene picture: its reference point is its centre), 1 s
    /// for a free hint, else 1.5 s.
    void renderParticles(const platform::gpu::DisplayObject& object, bool isFreeHint);
    /// Stops at once.
    void stop();
    void clean();

    const platform::gpu::particles::ParticleDisplay* system() const { return ps.get(); }

private:
    std::weak_ptr<platform::gpu::DisplayObjectContainer> container;
    /// The scene's scale at its whole view, when the burst is made.
    double fitScale_;
    std::shared_ptr<platform::gpu::particles::ParticleDisplay> ps;
};

}  // namespace hidden_objects::ui::effects
