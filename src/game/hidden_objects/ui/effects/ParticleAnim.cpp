/*
 * Shows sparkles over a found scene item or another object of the scene container. A sprite holds
 * the one particle system; both renderParticles() overloads call prepare() to size the particles,
 * set or clear the sprite's mask, and let emitOver() place the sprite and start the emission.
 * After clean() the null ps makes prepare() fail, so later calls do nothing.
 */
#include "game/hidden_objects/ui/effects/ParticleAnim.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::ui::effects {

using platform::gpu::particles::ParticleDisplay;

ParticleAnim::ParticleAnim(std::shared_ptr<platform::gpu::DisplayObjectContainer> c)
    : container(c) {
    auto& config = Config::getInstance();
    gfx = std::make_shared<platform::gpu::Sprite>();
    gfx->setName("foundSparkle");
    gfx->setTouchable(false);
    ps = std::make_shared<ParticleDisplay>(config.psConfig, config.psTexture);
    // The unscaled sizes are kept because prepare() overwrites those in the system; scaling the
    // current values instead would compound from find to find.
    startSize = config.psConfig.startSize;
    endSize = config.psConfig.endSize;
    startSizeVariance = config.psConfig.startSizeVariance;
    endSizeVariance = config.psConfig.endSizeVariance;
    gfx->addChild(ps);
    if (c)
        c->addChild(gfx);
    if (auto* clock = level::levelClock())
        clock->add(ps);
}

ParticleAnim::~ParticleAnim() {
    clean();
}

bool ParticleAnim::prepare() {
    auto c = container.lock();
    if (!ps || !c)
        return false;
    // Sparkles keep their size on screen at any zoom.
    const double factor = c->scaleX() > 0 ? 1 / c->scaleX() : 1;
    auto& d = ps->description();
    // At a container scale of 2 the factor is 0.5, so a start size of 20 is set to 10 and still
    // shows as 20.
    d.startSize = startSize * factor;
    d.endSize = endSize * factor;
    d.startSizeVariance = startSizeVariance * factor;
    d.endSizeVariance = endSizeVariance * factor;
    return true;
}

// Call it only after prepare() has returned true: the container and ps are used unchecked. The
// emitter sits in the middle and spreads half the size both ways, so a rectangle of 80 by 60 gets
// the centre 40, 30 and the same variances, covering 0 to 80 and 0 to 60.
void ParticleAnim::emitOver(double x, double y, double w, double h) {
    auto c = container.lock();
    auto& d = ps->description();
    gfx->setX(x);
    gfx->setY(y);
    d.emitterX = w / 2;
    d.emitterY = h / 2;
    d.emitterXVariance = w / 2;
    d.emitterYVariance = h / 2;
    // Above the items found so far.
    if (gfx->parent())
        c->setChildIndex(gfx.get(), c->numChildren() - 1);
    else
        c->addChild(gfx);
    ps->start(FIND_SECONDS);
}

void ParticleAnim::renderParticles(const level::SceneItem& sceneItem) {
    if (!sceneItem.gfx || !prepare())
        return;
    const auto& pic = *sceneItem.gfx;
    const int w = utils::toInt32(pic.width() / 2);
    const int h = utils::toInt32(pic.height() / 2);
    if (sceneItem.textureMask) {
        // A new image of the mask's texture, since a display object put into gfx as its mask
        // shouldn't be one the item itself uses.
        auto mask = std::make_shared<platform::gpu::Image>(sceneItem.textureMask->texture());
        mask->setScale(sceneItem.textureMask->scaleX());
        gfx->setMask(mask);
    } else {
        // The sprite is reused, so the mask of the last find has to go.
        gfx->setMask(nullptr);
    }
    emitOver(pic.x() - w, pic.y() - h, 2 * w, 2 * h);
}

void ParticleAnim::renderParticles(const platform::gpu::DisplayObject& target) {
    auto c = container.lock();
    // prepare() comes first: it fails when the container is gone, so a null c is never matched
    // with a target that has no parent.
    if (!prepare() || target.parent() != c.get())
        return;
    const auto b = target.getBounds(c.get());
    gfx->setMask(nullptr);
    emitOver(b.x, b.y, b.width, b.height);
}

void ParticleAnim::clean() {
    if (!ps)
        return;
    ps->stop(true);
    ps->dispose();
    gfx->removeFromParent();
    ps.reset();
}

}  // namespace hidden_objects::ui::effects
