#pragma once

#include <memory>
#include <vector>

#include "game/hidden_objects/screens/campaign_complete/StarParticle.h"
#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::screens::campaign_complete {

/// The finale's spark fountain: a fixed pool of sparks relaunched in turn at a fixed rate
/// while enabled, whatever the frame rate.
class Sparkler : public platform::gpu::Sprite, public platform::gpu::Animatable {
public:
    static constexpr int32_t PARTICLE_COUNT = 150;
    static constexpr double ADD_PARTICLE_EVERY = 0.01;
    static constexpr double DISABLED_LIFE_FACTOR = 3;

    Sparkler();
    std::string className() const override {
        return "hidden_objects.screens.campaign_complete.Sparkler";
    }

    void advanceTime(double dt) override;
    /// Stops emitting; the sparks in flight live three times as long as they had left.
    void disable();

    bool enabled = false;

    const std::vector<std::shared_ptr<StarParticle>>& sparks() const { return sparkPool; }
    int32_t poolPointer() const { return poolPointer_; }
    double pendingTime() const { return addParticleTime; }

private:
    void emit();

    int32_t poolPointer_ = 0;
    double addParticleTime = 0;
    std::vector<std::shared_ptr<StarParticle>> sparkPool;
};

}  // namespace hidden_objects::screens::campaign_complete
