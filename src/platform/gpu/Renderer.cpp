/*
 * Draws a stage to the screen, or a single object into a texture, by framing the object's own
 * render call between the painter's begin and end calls. Stage frames are skipped when nothing has
 * changed, and the statistics count both outcomes.
 */
#include "platform/gpu/Renderer.h"

#include "platform/gpu/Stage.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {

// The painter is built from the member because the argument has been moved from by then; backend_
// must therefore be declared before painter_.
Renderer::Renderer(std::unique_ptr<RenderBackend> backend, size_t maxQuadsPerBatch)
    : backend_(std::move(backend)), painter_(*backend_, maxQuadsPerBatch) {}

bool Renderer::drawToTexture(const Texture& target, DisplayObject& object, bool clear) {
    TextureSource& source = *target.source();
    if (!source.isRenderTarget() || source.disposed()) {
        runtime::Log::debug("Renderer: drawToTexture needs a render target");
        return false;
    }
    painter_.beginTargetFrame(source, clear);
    // The target frame is opened and closed even when the object has no visible area, so the call
    // still succeeds.
    if (object.hasVisibleArea()) {
        painter_.pushState(object);
        object.render(painter_);
        painter_.popState();
    }
    painter_.endTargetFrame();
    return true;
}

bool Renderer::render(Stage& stage, const Rectangle& viewPort, bool force) {
    if (!force && !stage.requiresRedraw()) {
        ++stats_.framesSkipped;
        return false;
    }
    // Cleared first, so that a change made while drawing asks for the next frame.
    stage.clearRequiresRedraw();
    painter_.beginFrame(viewPort, stage.stageWidth(), stage.stageHeight(), stage.color(),
                        stage.fieldOfView());
    if (stage.hasVisibleArea())
        stage.render(painter_);
    RenderStats frame = painter_.endFrame();
    // These describe the latest drawn frame and are replaced, while the frame counts add up.
    stats_.drawCalls = frame.drawCalls;
    stats_.vertices = frame.vertices;
    stats_.quads = frame.quads;
    ++stats_.framesDrawn;
    return true;
}

}  // namespace platform::gpu
