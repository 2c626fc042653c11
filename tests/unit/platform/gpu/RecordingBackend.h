#pragma once

#include <vector>

#include "platform/gpu/RenderBackend.h"

namespace platform::gpu {

/// Keeps every batch of the last frame with its vertices, for tests that look at them.
class RecordingBackend : public RenderBackend {
  public:
    struct Batch {
        BatchKey key;
        std::vector<Vertex> vertices;
    };

    void beginFrame(const Rectangle&, double, double, uint32_t) override { batches.clear(); }
    void drawQuads(const BatchKey& key, const std::vector<Vertex>& v) override {
        batches.push_back({key, v});
    }
    void endFrame() override {}
    void beginTargetFrame(TextureSource&, bool) override { batches.clear(); }
    void endTargetFrame() override {}

    std::vector<Batch> batches;
};

}  // namespace platform::gpu
