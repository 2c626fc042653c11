#pragma once

#include <cstdint>
#include <span>

#include "platform/gpu/geom/Rectangle.h"
#include "platform/gpu/render/BatchKey.h"
#include "platform/gpu/render/GpuProfile.h"
#include "platform/gpu/render/Vertex.h"

namespace platform::gpu {

/// Where batches go: the GL, or nothing at all for CPU-only figures.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Starts a frame: the view port in framebuffer pixels (GL counts rows from the bottom,
    /// so a view port moved down a window has a smaller y), the stage size in points and the
    /// clear colour (0xRRGGBB).
    virtual void beginFrame(const Rectangle& viewPort, double stageWidth, double stageHeight,
                            uint32_t clearColor) = 0;
    /// Goes on drawing the frame under way into another view port with another stage size,
    /// keeping what is drawn.
    virtual void moveViewPort(const Rectangle&, double, double) {}
    /// Draws quads (four vertices each) with one render state.
    virtual void drawQuads(const BatchKey& key, std::span<const Vertex> vertices) = 0;
    virtual void endFrame() = 0;

    /// Starts drawing into a render target instead: its own size, transparent when cleared.
    virtual void beginTargetFrame(TextureSource& target, bool clear) = 0;
    /// Goes back to the framebuffer that was bound before.
    virtual void endTargetFrame() = 0;
    /// Whether a render target still holds what was last drawn into it (a lost context
    /// takes it away).
    virtual bool holdsDrawing(const TextureSource&) const { return true; }
    /// The GPU context was lost and a new one is current: everything made in the old one is
    /// gone.
    virtual void contextLost() {}

    /// The richest GPU profile the device offers; the plainer ones come with it.
    virtual GpuProfile richestProfile() const = 0;
};

}  // namespace platform::gpu
