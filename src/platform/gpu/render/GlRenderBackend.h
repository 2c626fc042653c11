#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gpu/render/RenderBackend.h"

namespace platform::gpu {

/// Draws batches with OpenGL ES 2 into the framebuffer bound when the frame begins. Needs a
/// current context from the first frame on; textures are uploaded the first time they are
/// drawn. GL errors are checked in debug builds only.
class GlRenderBackend : public RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;

    void beginFrame(const Rectangle& viewPort, double stageWidth, double stageHeight,
                    uint32_t clearColor) override;
    void moveViewPort(const Rectangle& viewPort, double stageWidth, double stageHeight) override;
    void drawQuads(const BatchKey& key, std::span<const Vertex> vertices) override;
    void endFrame() override;
    void beginTargetFrame(TextureSource& target, bool clear) override;
    void endTargetFrame() override;
    /// Read from the current context; the plainest when there is none.
    GpuProfile richestProfile() const override;

    bool holdsDrawing(const TextureSource& target) const override;
    /// Forgets every GL object, as after a lost context; the next frame makes them again.
    void contextLost() override;

private:
    struct Gl;

    void applyClip(const std::optional<Rectangle>& clip);
    void applyStencil(const BatchKey& key);

    std::unique_ptr<Gl> gl_;
};

}  // namespace platform::gpu
