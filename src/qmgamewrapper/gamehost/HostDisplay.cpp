/*
 * Keeps the host's layer on one of two displays: a GPU runtime of its own, or the game's runtime.
 * showOn and showAlone move the same layer between them, and shownOn_ points to the game's runtime
 * while the layer is there.
 */
#include "qmgamewrapper/gamehost/HostDisplay.h"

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
    // The listener captures this, so it must be gone before the object is.
    rootCreated_.remove();
    if (shownOn_)
        layer_->removeFromParent();
}

void HostDisplay::makeOwnDisplay() {
    std::unique_ptr<platform::gpu::RenderBackend> backend;
    // The GL backend is used when a window is current; otherwise the null backend takes its place.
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
    // The layer leaves its old parent before the runtime behind that parent is destroyed and
    // before it joins the game's stage.
    layer_->removeFromParent();
    own_.reset();
    gameDisplay.stage().addChild(layer_);
    shownOn_ = &gameDisplay;
    // The game's root comes onto the stage a turn later; the host's panels stay above it.
    rootCreated_ = gameDisplay.addEventListener(GpuRuntime::ROOT_CREATED, [this](auto&) {
        // The last index is the top of the stage: with three children the layer moves to index 2.
        if (auto* parent = layer_->parent())
            parent->setChildIndex(layer_.get(), parent->numChildren() - 1);
    });
}

void HostDisplay::showAlone() {
    if (!shownOn_)
        return;
    rootCreated_.remove();
    layer_->removeFromParent();
    shownOn_ = nullptr;
    makeOwnDisplay();
}

}  // namespace qmgamewrapper::gamehost
