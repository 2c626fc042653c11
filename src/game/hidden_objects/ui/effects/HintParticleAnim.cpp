/*
 * Draws the burst of particles that marks a hinted item in the scene. The constructor builds one
 * particle system from the menu particle settings, puts it in the scene container and on the level
 * clock. renderParticles() then re-aims and restarts that same system for a hint, until clean()
 * takes it down for good. The container is held weakly, so a hint asked for after the scene is
 * gone does nothing.
 */
#include "game/hidden_objects/ui/effects/HintParticleAnim.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::ui::effects {

using platform::gpu::particles::ParticleDisplay;
using utils::toInt32;

namespace {
constexpr double kRadialAcceleration = -120;
constexpr double kFreeHintSeconds = 1;
constexpr double kHintSeconds = 1.5;
}  // namespace

HintParticleAnim::HintParticleAnim(std::shared_ptr<platform::gpu::DisplayObjectContainer> c)
    : container(c), fitScale_(c && c->scaleX() > 0 ? c->scaleX() : 1) {
    auto& config = Config::getInstance();
    // A copy, so that the scaling below leaves the shared settings as they are.
    auto d = config.menuParticle;
    d.startSize *= Engine::SCALE;
    d.endSize *= Engine::SCALE;
    d.endSizeVariance *= Engine::SCALE;
    // Destination colour as source factor, destination alpha as destination factor.
    d.blendFactorSource = platform::gpu::particles::BlendFactor::DestinationColor;
    d.blendFactorDestination = platform::gpu::particles::BlendFactor::DestinationAlpha;
    ps = std::make_shared<ParticleDisplay>(d, config.psTexture);
    ps->setName("hintBurst");
    ps->setTouchable(false);
    if (c)
        c->addChild(ps);
    if (auto* clock = level::levelClock())
        clock->add(ps);
}

HintParticleAnim::~HintParticleAnim() {
    clean();
}

void HintParticleAnim::renderParticles(const platform::gpu::DisplayObject& object,
                                       bool isFreeHint) {
    auto c = container.lock();
    if (!ps || !c)
        return;
    auto& d = ps->description();
    // Sized for the screen at the scene's whole view, where a hint takes the scene back.
    const auto& base = Config::getInstance().menuParticle;
    // Worked out from the settings and not from the last burst, so sizes don't grow from hint to
    // hint. Dividing by fitScale_ cancels the container's scaling: a size of 10 with SCALE 2 and
    // fitScale_ 0.5 is set to 40 and shows as 20.
    d.startSize = base.startSize * Engine::SCALE / fitScale_;
    d.endSize = base.endSize * Engine::SCALE / fitScale_;
    d.endSizeVariance = base.endSizeVariance * Engine::SCALE / fitScale_;
    d.radialAcceleration = kRadialAcceleration;
    d.gravityX = 0;
    d.emitterX = toInt32(object.x());
    d.emitterY = toInt32(object.y());
    d.emitterXVariance = toInt32(object.width());
    d.emitterYVariance = toInt32(object.height());
    // Brought to the front, since children added after the burst was made would otherwise cover
    // it.
    c->setChildIndex(ps.get(), c->numChildren() - 1);
    ps->start(isFreeHint ? kFreeHintSeconds : kHintSeconds);
}

void HintParticleAnim::stop() {
    if (ps)
        ps->stop(true);
}

void HintParticleAnim::clean() {
    // A null ps marks the burst as cleaned, so the destructor can follow an explicit clean().
    if (!ps)
        return;
    ps->stop(true);
    ps->dispose();
    ps->removeFromParent();
    ps.reset();
}

}  // namespace hidden_objects::ui::effects
