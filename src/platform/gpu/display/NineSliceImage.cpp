/*
 * Draws one texture as up to nine quads whose outer parts keep their size while the middle takes
 * up the rest. The constructor turns the grid from pixels into points and clamps it; each render
 * then cuts both axes into three spans and pairs them, row by row, into quads. Width and height
 * are plain stored sizes, so a resize changes the spans and not a scale.
 */
#include "platform/gpu/display/NineSliceImage.h"

#include <algorithm>
#include <array>

#include "platform/gpu/geom/TurnedSpace.h"
#include "platform/gpu/render/Batcher.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {

namespace {

/// Edges of the three spans along one axis: drawn positions and texture fractions.
struct Spans {
    std::array<double, 4> pos;
    std::array<double, 4> uv;
};

// For size 100, textureSize 30, start 10 and centre 10, the positions are 0, 10, 90, 100 and the
// fractions 0, 1/3, 2/3, 1. At size 10 the fixed parts need 20, so shrink is 0.5 and both inner
// edges meet at 5.
Spans spans(double size, double textureSize, double start, double centre) {
    double before = start, after = std::max(0.0, textureSize - start - centre);
    double fixed = before + after;
    // Too small for both fixed parts: they share what there is, the centre gets nothing.
    double shrink = fixed > size && fixed > 0 ? size / fixed : 1;
    double a = before * shrink, b = size - after * shrink;
    double t = textureSize > 0 ? textureSize : 1;
    return {{0, a, b, size}, {0, start / t, (start + centre) / t, 1}};
}

}  // namespace

NineSliceImage::NineSliceImage(std::shared_ptr<Texture> texture, const Rectangle& grid)
    : texture_(std::move(texture)),
      width_(texture_ ? texture_->regionWidth() : 0),
      height_(texture_ ? texture_->regionHeight() : 0) {
    double scale = texture_ ? texture_->scale() : 1;
    Rectangle g{grid.x / scale, grid.y / scale, grid.width / scale, grid.height / scale};
    // A grid outside the texture is clamped into it, so every span stays in the picture.
    g.x = std::clamp(g.x, 0.0, width_);
    g.y = std::clamp(g.y, 0.0, height_);
    // The position is clamped first, so that the room left for the width is never negative, as
    // std::clamp needs its bounds in order.
    g.width = std::clamp(g.width, 0.0, width_ - g.x);
    g.height = std::clamp(g.height, 0.0, height_ - g.y);
    if (!(g == Rectangle{grid.x / scale, grid.y / scale, grid.width / scale, grid.height / scale}))
        runtime::Log::debug("NineSliceImage: grid outside the texture; clamped");
    grid_ = g;
}

void NineSliceImage::setWidth(double v) {
    width_ = std::max(0.0, v);
    markDirty(Vertices);
}

void NineSliceImage::setHeight(double v) {
    height_ = std::max(0.0, v);
    markDirty(Vertices);
}

void NineSliceImage::setColor(uint32_t color) {
    color_ = color & 0xffffff;
    markDirty(Colour);
}

void NineSliceImage::setSmoothing(Smoothing s) {
    smoothing_ = s;
    markDirty(Vertices);
}

Rectangle NineSliceImage::getBounds(const DisplayObject* targetSpace) const {
    return turned_space::bounds(*this, {0, 0, width_, height_}, targetSpace);
}

void NineSliceImage::render(Batcher& batcher) {
    if (!texture_ || texture_->source()->disposed())
        return;
    Spans xs = spans(width_, texture_->regionWidth(), grid_.x, grid_.width);
    Spans ys = spans(height_, texture_->regionHeight(), grid_.y, grid_.height);
    const Matrix& m = texture_->uvToSource();
    QuadVertices q;
    q.color.fill(color_);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Empty spans arise when the grid touches a texture edge or the size leaves the centre
            // nothing; they give no quad.
            if (xs.pos[c + 1] <= xs.pos[c] || ys.pos[r + 1] <= ys.pos[r])
                continue;
            double x0 = xs.pos[c], x1 = xs.pos[c + 1], y0 = ys.pos[r], y1 = ys.pos[r + 1];
            double u0 = xs.uv[c], u1 = xs.uv[c + 1], v0 = ys.uv[r], v1 = ys.uv[r + 1];
            q.position = {Point{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
            // Each corner goes through the matrix by itself, so the mapping need not keep the axes
            // upright.
            q.uv = {m.transform({u0, v0}), m.transform({u1, v0}), m.transform({u0, v1}),
                    m.transform({u1, v1})};
            batcher.batchQuad(q, texture_->source().get(), smoothing_);
        }
    }
}

}  // namespace platform::gpu
