#pragma once

#include <memory>

#include "platform/gpu/render/Batcher.h"
#include "platform/gpu/render/RenderBackend.h"
#include "platform/gpu/render/RenderStats.h"

namespace platform::gpu {

class DisplayObject;
class Stage;
class Texture;

/// Draws a stage through a backend, only in frames in which something changed, and keeps
/// the figures of the last frame drawn.
class Renderer {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend,
                      size_t maxQuadsPerBatch = Batcher::kDefaultMaxQuads);

    /// Draws the stage into the view port (pixels) when it changed or when forced, and then
    /// `above`, when given, over it by its own transformation; returns whether it drew. A dry
    /// render does all of it but hand the batches to the backend (see Batcher::setDry).
    bool render(Stage& stage, const Rectangle& viewPort, bool force = false,
                DisplayObject* above = nullptr, bool dry = false);
    /// The same, and then `window` over the whole window (windowSize, in pixels), outside
    /// the stage's view port; drawn when either stage changed.
    bool render(Stage& stage, const Rectangle& viewPort, bool force, DisplayObject* above,
                Stage& window, const Rectangle& windowSize, bool dry = false);

    /// Draws an object, placed by its own transformation, into a render target made by
    /// Texture::makeRenderTarget; clear empties the target first. Call between frames.
    /// Returns false for a texture that is no render target.
    bool drawToTexture(const Texture& target, DisplayObject& object, bool clear = true);

    /// After the GPU context was lost and made again: textures are restored from their
    /// pixels as they are drawn, and the next frame is drawn whether or not the stage
    /// changed. What was drawn into render targets is gone.
    void contextLost();

    const RenderStats& stats() const { return stats_; }
    RenderBackend& backend() { return *backend_; }

private:
    void drawStage(Stage& stage, const Rectangle& viewPort, DisplayObject* above, bool dry);
    void endFrame();
    std::unique_ptr<RenderBackend> backend_;
    Batcher batcher_;
    RenderStats stats_;
    bool contextLost_ = false;
};

}  // namespace platform::gpu
