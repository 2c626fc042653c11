#pragma once

#include <memory>
#include <optional>

#include "platform/gpu/display/Quad.h"
#include "platform/gpu/texture/Smoothing.h"
#include "platform/gpu/texture/Texture.h"

namespace platform::gpu {

/// A quad that shows a texture, tinted by its colours. Its size is the texture's (the
/// untrimmed frame's for a trimmed texture); a negative scale mirrors it. Tiling repeats the
/// texture over an area instead of stretching it.
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    std::string className() const override { return "platform.gpu.Image"; }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Changes the texture; the size stays until readjustSize().
    void setTexture(std::shared_ptr<Texture> texture);
    /// Sets the size to the texture's.
    void readjustSize();

    Smoothing smoothing() const { return smoothing_; }
    void setSmoothing(Smoothing s);

    /// Repeats the texture over width x height points from the origin, cutting the last
    /// row and column; the texture's frame is ignored while tiling.
    void setTiling(double width, double height);
    void clearTiling();
    bool tiled() const { return tiling_.has_value(); }

    void collectQuads(std::vector<QuadVertices>& out) const override;
    const TextureSource* quadSource() const override;
    Smoothing quadSmoothing() const override { return smoothing_; }

    /// Guards against a tiny texture tiled over a huge area.
    static constexpr int kMaxTiles = 65536;

protected:
    Rectangle localRect() const override;

private:
    void collectTiles(std::vector<QuadVertices>& out) const;
    QuadVertices textured(const Rectangle& pos, double u0, double v0, double u1, double v1) const;

    std::shared_ptr<Texture> texture_;
    Smoothing smoothing_ = Smoothing::Bilinear;
    std::optional<Rectangle> tiling_;
};

}  // namespace platform::gpu
