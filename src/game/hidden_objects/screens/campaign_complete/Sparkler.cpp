/*
 * Turns elapsed time into spark launches while enabled is set, and moves the whole pool itself on
 * each tick, so sparks in flight go on after disable.
 */
#include "game/hidden_objects/screens/campaign_complete/Sparkler.h"

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/utils/DebugOutput.h"

namespace hidden_objects::screens::campaign_complete {

Sparkler::Sparkler() {
    setName("sparkler");
    setTouchable(false);
    auto texture = Root::assets ? Root::assets->getTexture("star_particle") : nullptr;
    if (!texture) {
        utils::qmtrace("Sparkler: no star_particle picture; no sparks");
        return;
    }
    for (int32_t k = 0; k < PARTICLE_COUNT; ++k) {
        auto spark = std::make_shared<StarParticle>(texture);
        addChild(spark);
        sparkPool.push_back(spark);
    }
}

void Sparkler::advanceTime(double dt) {
    if (enabled) {
        addParticleTime += dt;
        // Carries the rest over to the next tick: 0.025 seconds launch two sparks and leave 0.005.
        while (addParticleTime > ADD_PARTICLE_EVERY) {
            addParticleTime -= ADD_PARTICLE_EVERY;
            emit();
        }
    }
    for (const auto& spark : sparkPool)
        spark->advanceTime(dt);
}

void Sparkler::emit() {
    if (sparkPool.empty())
        return;
    // With 150 sparks, one every 0.01 seconds, a spark's turn comes round after 1.5 seconds, so a
    // longer-lived one is relaunched in mid-flight.
    sparkPool[size_t(poolPointer_)]->setEnabled(true);
    poolPointer_ = (poolPointer_ + 1) % int32_t(sparkPool.size());
}

void Sparkler::disable() {
    enabled = false;
    for (const auto& spark : sparkPool)
        spark->_ttl *= DISABLED_LIFE_FACTOR;
}

}  // namespace hidden_objects::screens::campaign_complete
