#pragma once

#include <vector>

#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/render/Batcher.h"
#include "platform/gpu/render/RenderBackend.h"

namespace platform::gpu {

/// Keeps every batch of the last frame with its vertices, for tests that look at them.
class RecordingBackend : public RenderBackend {
public:
    struct Batch {
        BatchKey key;
        std::vector<Vertex> vertices;
    };

    void beginFrame(const Rectangle&, double, double, uint32_t) override { batches.clear(); }
    void drawQuads(const BatchKey& key, std::span<const Vertex> v) override {
        batches.push_back({key, {v.begin(), v.end()}});
    }
    void endFrame() override {}
    void beginTargetFrame(TextureSource&, bool) override { batches.clear(); }
    void endTargetFrame() override {}
    GpuProfile richestProfile() const override { return GpuProfile::StandardExtended; }

    std::vector<Batch> batches;
};

/// Draws one object on its own, placed by its own transformation, and returns the
/// vertices of all batches.
inline std::vector<Vertex> drawAlone(DisplayObject& object) {
    RecordingBackend backend;
    Batcher batcher(backend);
    batcher.beginFrame({0, 0, 100, 100}, 100, 100, 0);
    batcher.pushState(object);
    object.render(batcher);
    batcher.popState();
    batcher.endFrame();
    std::vector<Vertex> all;
    for (auto& b : backend.batches)
        all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    return all;
}

}  // namespace platform::gpu
