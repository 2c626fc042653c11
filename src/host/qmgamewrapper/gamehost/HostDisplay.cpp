/*
 * Keeps one stage and one layer for its whole life and moves the layer between two displays.
 * Between calls exactly one of own_ and shownOn_ is set: the constructor and showAlone make the
 * host's own display, and showOn ends it and puts the layer on the game's. The game's display is
 * held by a bare pointer, so showAlone must run before that display is destroyed.
 */
#include "host/qmgamewrapper/gamehost/HostDisplay.h"

#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/runtime/Window.h"

namespace qmgamewrapper::gamehost {

using platform::gpu::GpuRuntime;

HostDisplay::HostDisplay(int width, int height, uint32_t backgroundColour)
    : stage_(platform::classic::Stage::create(width, height)),
      layer_(std::make_shared<platform::gpu::ui::ClassicLayer>(stage_)),
      background_(backgroundColour) {
    makeOwnDisplay();
}

HostDisplay::~HostDisplay() {
    // The frame step captures this, so it is stopped before anything else goes.
    pausedRedraw_.cancel();
    if (shownOn_)
        shownOn_->setWindowLayer(nullptr, 0, 0);
}

void HostDisplay::makeOwnDisplay() {
    std::unique_ptr<platform::gpu::RenderBackend> backend;
    // Without a window there is nothing to draw into, and the null backend lets the same display
    // code run regardless.
    if (platform::runtime::Window::current())
        backend = std::make_unique<platform::gpu::GlRenderBackend>();
    else
        backend = std::make_unique<platform::gpu::NullRenderBackend>();
    const double w = stage_->windowWidth(), h = stage_->windowHeight();
    own_ = std::make_unique<GpuRuntime>([layer = layer_] { return layer; },
                                        platform::gpu::Rectangle{0, 0, w, h}, w, h,
                                        std::move(backend));
    own_->stage().setColor(background_);
    own_->start();
}

void HostDisplay::showOn(GpuRuntime& gameDisplay) {
    if (shownOn_ == &gameDisplay)
        return;
    // The layer leaves the host's own display before that display is destroyed, because it lives
    // on in the game's.
    layer_->removeFromParent();
    own_.reset();
    // Over the whole window, whatever part of it the game's view port takes.
    gameDisplay.setWindowLayer(layer_, stage_->windowWidth(), stage_->windowHeight());
    shownOn_ = &gameDisplay;
    gameDisplay.setDrawsWhileStopped(true);
    // A stopped display sends no per-frame event, so the layer hears of no change itself.
    if (auto* loop = platform::runtime::RunLoop::current())
        pausedRedraw_ = loop->addFrameStep(platform::runtime::FramePhase::Frame, [this](double) {
            // A running display draws by itself; only a stopped one needs a forced redraw, and
            // only when the host's stage changed.
            if (shownOn_ && !shownOn_->isStarted() && stage_->changed())
                shownOn_->forceRedraw();
        });
}

void HostDisplay::showAlone() {
    if (!shownOn_)
        return;
    // Undoes on the game's display what showOn set there, before the pointer to it is dropped.
    pausedRedraw_.cancel();
    shownOn_->setDrawsWhileStopped(false);
    shownOn_->setWindowLayer(nullptr, 0, 0);
    shownOn_ = nullptr;
    makeOwnDisplay();
}

platform::classic::Point HostDisplay::gameToHost(platform::classic::Point game) const {
    if (!shownOn_)
        return game;
    platform::gpu::Point at = shownOn_->stageToWindow({game.x, game.y});
    return {at.x, at.y};
}

}  // namespace qmgamewrapper::gamehost
