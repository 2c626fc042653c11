/*
 * Turns a texture into coloured quads for drawing: one quad stretched to the image's size, or a
 * grid of repeated tiles when tiling is set. Both paths end in textured, which pairs corner
 * positions with texture coordinates. Without a texture, or once its source is disposed, no quads
 * come out.
 */
#include "platform/gpu/display/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"

namespace platform::gpu {

namespace {

double sizeOf(const std::shared_ptr<Texture>& t, bool wide) {
    if (!t)
        return 0;
    return wide ? t->width() : t->height();
}

}  // namespace

// The Quad base is built before texture_, so both sizes are read before the pointer is moved from.
// A null texture gives size 0.
Image::Image(std::shared_ptr<Texture> texture)
    : Quad(sizeOf(texture, true), sizeOf(texture, false)), texture_(std::move(texture)) {}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_)
        return;
    texture_ = std::move(texture);
    markDirty(Vertices);
}

void Image::readjustSize() {
    setSize(sizeOf(texture_, true), sizeOf(texture_, false));
}

void Image::setSmoothing(Smoothing s) {
    if (s == smoothing_)
        return;
    smoothing_ = s;
    markDirty(Vertices);
}

void Image::setTiling(double width, double height) {
    tiling_ = Rectangle{0, 0, std::max(0.0, width), std::max(0.0, height)};
    markDirty(Vertices);
}

void Image::clearTiling() {
    tiling_.reset();
    markDirty(Vertices);
}

Rectangle Image::localRect() const {
    return tiling_ ? *tiling_ : sizeRect();
}

QuadVertices Image::textured(const Rectangle& pos, double u0, double v0, double u1,
                             double v1) const {
    QuadVertices q = colorVertices();
    // The corners run top left, top right, bottom left, bottom right; the coordinates below must
    // keep the same order.
    q.position = {Point{pos.x, pos.y},
                  {pos.right(), pos.y},
                  {pos.x, pos.bottom()},
                  {pos.right(), pos.bottom()}};
    const Matrix& m = texture_->uvToSource();
    q.uv = {m.transform({u0, v0}), m.transform({u1, v0}), m.transform({u0, v1}),
            m.transform({u1, v1})};
    return q;
}

const TextureSource* Image::quadSource() const {
    return texture_ ? texture_->source().get() : nullptr;
}

void Image::collectQuads(std::vector<QuadVertices>& out) const {
    if (!texture_ || texture_->source()->disposed())
        return;
    if (tiling_) {
        collectTiles(out);
        return;
    }
    // A trimmed texture's pixels sit inside its frame; the image may be sized otherwise.
    Rectangle size = sizeRect();
    // Maps frame units to the image's size. A frame 100 wide shown at 200 gives sx 2; a region 60
    // wide with frame x -10 then runs from 20 to 140. An empty frame gives scale 0 instead of a
    // division by zero.
    double fw = texture_->width(), fh = texture_->height();
    double sx = fw > 0 ? size.width / fw : 0, sy = fh > 0 ? size.height / fh : 0;
    Rectangle pos{0, 0, texture_->regionWidth(), texture_->regionHeight()};
    if (const auto& f = texture_->frame()) {
        pos.x = -f->x;
        pos.y = -f->y;
    }
    pos = {pos.x * sx, pos.y * sy, pos.width * sx, pos.height * sy};
    out.push_back(textured(pos, 0, 0, 1, 1));
}

void Image::collectTiles(std::vector<QuadVertices>& out) const {
    double tw = texture_->regionWidth(), th = texture_->regionHeight();
    if (tw <= 0 || th <= 0 || tiling_->isEmpty())
        return;
    double cols = std::ceil(tiling_->width / tw), rows = std::ceil(tiling_->height / th);
    // Compared as doubles, so a huge count is refused before the int loops begin.
    if (cols * rows > kMaxTiles) {
        runtime::Log::debug("Image: tiling needs " + std::to_string(cols * rows) +
                            " tiles; drawing none");
        return;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The last column and row are cut, and their coordinates with them: width 100 with
            // tiles of 40 makes 3 columns, the last 20 wide and ending at u 0.5.
            double w = std::min(tw, tiling_->width - c * tw);
            double h = std::min(th, tiling_->height - r * th);
            out.push_back(textured({c * tw, r * th, w, h}, 0, 0, w / tw, h / th));
        }
    }
}

}  // namespace platform::gpu
