/*
 * Covers the screen with a colour and the promoted picture, then runs on timers: the constructor
 * starts the fade-in, a run-loop call starts fadeOut, and the end of that tween calls finish,
 * which detaches the splash and reports back. Without a current run loop no fade-out is scheduled.
 */
#include "game/hidden_objects/CrossPromotionSplash.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects {

using platform::tween::Tween;
using platform::tween::TweenTarget;

namespace {

std::shared_ptr<platform::gpu::Texture> splashTexture() {
    if (Engine::inst == nullptr || !Engine::inst->assets)
        return nullptr;
    return Engine::inst->assets->getTexture("cxp_splash");
}

}  // namespace

CrossPromotionSplash::CrossPromotionSplash(uint32_t wid, uint32_t hei,
                                           std::function<void()> onFinished)
    : onFinished(std::move(onFinished)) {
    addChild(std::make_shared<platform::gpu::Quad>(wid, hei, Config::getInstance().cxp_BgColor));
    if (auto texture = splashTexture()) {
        auto image = std::make_shared<platform::gpu::Image>(texture);
        image->setWidth(wid);
        // Taking over the horizontal scale keeps the picture's proportions. A height of 800 on a
        // 1000 high screen then gives y 100.
        image->setScaleY(image->scaleX());
        image->setY(utils::toInt32((hei - image->height()) * 0.5));
        addChild(image);
    }
    setBlendMode(platform::gpu::BlendMode::None);
    setAlpha(0);
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::quadOut;
    Tween::to(TweenTarget::owned(this), FADE_IN_SECONDS,
              {{[this] { return alpha(); }, [this](double v) { setAlpha(v); }, 1}}, vars);
    // Counted from construction, so the 0.7 seconds of fade-in are included and about 1.8 seconds
    // at full opacity remain.
    if (auto* loop = platform::runtime::RunLoop::current())
        fadeOutTimer_ = loop->callLater(SHOWN_UNTIL_MS, [this] { fadeOut(); });
}

CrossPromotionSplash::~CrossPromotionSplash() {
    // The tween callbacks capture this and must not run after the splash is gone.
    platform::tween::TweenClock::shared().killTweensOf(this);
}

void CrossPromotionSplash::fadeOut() {
    // A fade-in still running on late frames would compete with the fade-out for alpha.
    platform::tween::TweenClock::shared().killTweensOf(this);
    platform::tween::TweenVars vars;
    vars.onComplete = [this] { finish(); };
    Tween::to(TweenTarget::owned(this), FADE_OUT_SECONDS,
              {{[this] { return alpha(); }, [this](double v) { setAlpha(v); }, 0}}, vars);
}

void CrossPromotionSplash::finish() {
    // Taking itself off may drop the parent's hold on it; it must outlive this call.
    auto self = shared_from_this();
    removeFromParent();
    if (auto done = std::move(onFinished))
        done();
}

}  // namespace hidden_objects
