/*
 * Decides whether a frame is needed and, if so, takes the batcher through it. drawStage() opens
 * the frame and draws the stage and the object above it, a window stage may follow in its own view
 * port, and endFrame() closes the frame and takes over its figures. drawToTexture() drives the
 * same batcher through a begin and end of its own.
 */
#include "platform/gpu/render/Renderer.h"

#include "platform/gpu/display/Stage.h"
#include "platform/gpu/texture/Texture.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {

// backend_ is declared before batcher_, so it is already set when the batcher is built on it; keep
// that order.
Renderer::Renderer(std::unique_ptr<RenderBackend> backend, size_t maxQuadsPerBatch)
    : backend_(std::move(backend)), batcher_(*backend_, maxQuadsPerBatch) {}

bool Renderer::drawToTexture(const Texture& target, DisplayObject& object, bool clear) {
    TextureSource& source = *target.source();
    if (!source.isRenderTarget() || source.disposed()) {
        runtime::Log::debug("Renderer: drawToTexture needs a render target");
        return false;
    }
    // Begun even when the object has no visible area, so that a clear asked for still reaches the
    // batcher.
    batcher_.beginTargetFrame(source, clear);
    // Its own mask and filter count, as they do on the stage.
    if (object.hasVisibleArea())
        batcher_.drawChild(object);
    batcher_.endTargetFrame();
    return true;
}

void Renderer::contextLost() {
    backend_->contextLost();
    // Lets both render() overloads past their skip test until a frame that is not dry resets it.
    contextLost_ = true;
}

bool Renderer::render(Stage& stage, const Rectangle& viewPort, bool force, DisplayObject* above,
                      bool dry) {
    if (!force && !contextLost_ && !stage.requiresRedraw()) {
        ++stats_.framesSkipped;
        return false;
    }
    drawStage(stage, viewPort, above, dry);
    endFrame();
    return true;
}

bool Renderer::render(Stage& stage, const Rectangle& viewPort, bool force, DisplayObject* above,
                      Stage& window, const Rectangle& windowSize, bool dry) {
    if (!force && !contextLost_ && !stage.requiresRedraw() && !window.requiresRedraw()) {
        ++stats_.framesSkipped;
        return false;
    }
    // Cleared before anything is drawn, so a change to the window made meanwhile keeps its flag
    // for the next frame.
    window.clearRequiresRedraw();
    drawStage(stage, viewPort, above, dry);
    batcher_.moveViewPort(windowSize, window.stageWidth(), window.stageHeight(),
                          window.fieldOfView());
    if (window.hasVisibleArea())
        window.render(batcher_);
    endFrame();
    return true;
}

void Renderer::drawStage(Stage& stage, const Rectangle& viewPort, DisplayObject* above, bool dry) {
    // Cleared first, so that a change made while drawing asks for the next frame.
    stage.clearRequiresRedraw();
    // A dry frame leaves a lost context to be restored by the next real one.
    if (!dry)
        contextLost_ = false;
    batcher_.setDry(dry);
    batcher_.beginFrame(viewPort, stage.stageWidth(), stage.stageHeight(), stage.color(),
                        stage.fieldOfView());
    if (stage.hasVisibleArea())
        stage.render(batcher_);
    if (above && above->hasVisibleArea()) {
        // This object is drawn apart from the stage's tree, so its state is pushed and popped here
        // by hand.
        batcher_.pushState(*above);
        above->render(batcher_);
        batcher_.popState();
    }
}

void Renderer::endFrame() {
    RenderStats frame = batcher_.endFrame();
    // Switched off after the batcher has closed the frame, so that the closing is still dry but a
    // later drawToTexture() is not.
    batcher_.setDry(false);
    // Copied one by one, since assigning the whole struct would overwrite the running counts of
    // drawn and skipped frames.
    stats_.drawCalls = frame.drawCalls;
    stats_.vertices = frame.vertices;
    stats_.quads = frame.quads;
    ++stats_.framesDrawn;
}

}  // namespace platform::gpu
