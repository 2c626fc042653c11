#pragma once

#include <memory>
#include <vector>

#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/display/Quad.h"

namespace platform::gpu {

/// Many quads and images drawn as one object: each is copied in, with its transformation
/// and alpha at the time it is added, and later changes to it do not show. Quads sharing a
/// texture take one draw call.
class ImageBatch : public DisplayObject {
public:
    std::string className() const override { return "platform.gpu.ImageBatch"; }

    /// Adds a quad or image as it stands in its parent, or placed by transform when given.
    void addQuad(const Quad& quad, const Matrix* transform = nullptr);
    void reset();
    int numQuads() const { return static_cast<int>(entries_.size()); }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Batcher& batcher) override;

private:
    struct Entry {
        QuadVertices quad;
        // Held, so that the texture outlives the image it came from.
        std::shared_ptr<const TextureSource> source;
        Smoothing smoothing;
    };

    std::vector<Entry> entries_;
};

}  // namespace platform::gpu
