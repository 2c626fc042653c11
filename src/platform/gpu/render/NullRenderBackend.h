#pragma once

#include <vector>

#include "platform/gpu/render/RenderBackend.h"

namespace platform::gpu {

/// Draws nothing; remembers each batch of the last frame (tests and CPU-only benchmarks).
class NullRenderBackend : public RenderBackend {
public:
    struct Batch {
        BatchKey key;
        size_t vertexCount;
    };

    /// Offers every profile up to richest, so that tests can play a weaker device.
    explicit NullRenderBackend(GpuProfile richest = GpuProfile::StandardExtended)
        : richest_(richest) {}

    void beginFrame(const Rectangle&, double, double, uint32_t) override { batches_.clear(); }
    void drawQuads(const BatchKey& key, std::span<const Vertex> vertices) override {
        batches_.push_back({key, vertices.size()});
    }
    void endFrame() override {}
    void beginTargetFrame(TextureSource&, bool) override {
        batches_.clear();
        ++targetFrames_;
    }
    void endTargetFrame() override {}
    GpuProfile richestProfile() const override { return richest_; }

    const std::vector<Batch>& batches() const { return batches_; }
    /// How many times a render target was drawn into.
    int targetFrames() const { return targetFrames_; }

private:
    GpuProfile richest_;
    std::vector<Batch> batches_;
    int targetFrames_ = 0;
};

}  // namespace platform::gpu
